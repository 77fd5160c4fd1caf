// The balancing report as one self-contained HTML page: an inline SVG chart per figure with a
// table of the same numbers beside it, and the raw figures as JSON at the end. Nothing is
// fetched and nothing runs: no outside resource, no script. Every plotted point carries its
// series and values as data attributes, so what the chart shows can be checked against the JSON.
#pragma once

#include <string>

#include "app/balance/balance_figures.h"

namespace pw {

std::string BalancePage(const BalanceFigures& figures);

// How the page writes a number (also in the data attributes): shortest text that reads back.
std::string PageNumber(double value);

}  // namespace pw

// The figures of a balancing report, from the sim reports of many players: a list of charts,
// each a set of named series of (x, y) points, that the page draws and tabulates and that is
// also written out as raw JSON. Percentiles are the nearest-rank kind over the players that
// reached a point.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw {

struct ChartSeries {
    std::string name;
    std::vector<std::pair<double, double>> points;
};

struct Chart {
    std::string id;
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool bars = false;  // categories (x is an index into `categories`) rather than a line
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    std::string note;  // what the figures mean, or why a chart is empty
};

struct BalanceFigures {
    int players = 0;
    double minutes = 0.0;
    std::vector<Chart> charts;
};

// `reports` are parsed sim reports (players whose sim failed are left out by the caller).
BalanceFigures ComputeBalanceFigures(const std::vector<nlohmann::json>& reports, double minutes);

nlohmann::ordered_json ToJson(const BalanceFigures& figures);

}  // namespace pw

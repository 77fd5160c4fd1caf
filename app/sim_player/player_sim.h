// `popworks sim --player ...`: the game headless with an automatic player (auto_player.h), a
// progress line per game minute on standard error, a summary at the end, and the report as JSON
// (sim_recorder.h) on standard output or in --report FILE. For a given build, seed and options
// the report is the same byte for byte: it holds game time only, never wall time.
#pragma once

#include "app/commands.h"

namespace pw {

int PlayerSimCommand(const SimOptions& options);

}  // namespace pw

// `popworks sim --player ...`: the game headless with an automatic player (auto_player.h), a
// progress line per game minute on standard error, a summary at the end, and the report as JSON
// (sim_recorder.h) on standard output or in --report FILE. For a given build, seed and options
// the report is the same byte for byte: it holds game time only, never wall time.
#pragma once

#include <functional>

#include "app/commands.h"

namespace pw {

// `scene` is the build index --scene named and --set's overrides have been checked; `stopRequested` is asked between frames (a stop
// signal ends the run the way the game quits, and the exit status says it was cut short).
int PlayerSimCommand(const SimOptions& options, int scene, const std::function<bool()>& stopRequested);

}  // namespace pw

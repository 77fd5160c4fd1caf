// The players of a plan run on this machine, for `popworks balance`: the command of each line of
// the plan's jobs.txt (`popworks balance player DIR I`), each its own process, at most `jobs` at a
// time. For more than one machine the same jobs.txt goes to a batch engine instead (README).
//
// The players live and die with this process. Each child asks the kernel for SIGTERM should its
// parent end, however it ends (SIGKILL too). A stop signal here (SIGINT, SIGTERM, SIGHUP) starts
// no further player and passes SIGTERM on to the running ones, which quit as the game does and
// are waited for; a second stop signal kills them.
#pragma once

#include <functional>
#include <string>

#include "app/balance/balance_plan.h"

namespace pw {

struct LocalRunResult {
    int stopSignal = 0;  // the signal that stopped the run, 0 when it ran to the end
    int failed = 0;      // players that exited with an error or did not start
    std::string error;   // why the run could not go on (a player could not be started)
};

// `finished(index, exitCode)` is told each player's end (exitCode -1: killed by a signal).
LocalRunResult RunPlanHere(const BalancePlan& plan, int jobs, const std::function<void(int, int)>& finished);

}  // namespace pw

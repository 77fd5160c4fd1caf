// The sims of `popworks balance`: one automatic player per seed, the profiles of the mix in turn, each a separate popworks process
// of this same executable with its own data folder, at most `jobs` at a time. Processes are
// started with an argument vector (never through a shell); each one's terminal output goes to a
// log beside its report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pw {

struct BalanceRun {
    int players = 8;
    double minutes = 30.0;
    int jobs = 2;
    std::uint64_t firstSeed = 1;
    std::string date;  // passed on to every sim when set
    std::vector<std::string> overrides;  // "Asset.field=value", each passed on as --set
    std::vector<std::string> mix = {"greedy"};  // player i plays mix[i % size]
    std::filesystem::path out;
};

struct BalanceSim {
    std::uint64_t seed = 0;
    std::string profile;
    std::filesystem::path report;
    std::filesystem::path log;
    int exitCode = -1;  // -1: did not end normally
};

// Runs every sim and waits for all of them; the result is in seed order.
std::vector<BalanceSim> RunBalanceSims(const BalanceRun& run);

}  // namespace pw

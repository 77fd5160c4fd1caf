// The simulator as the designer runs it: the `popworks sim` program itself, whole process, in two
// runs that balancing spends its time on:
//  - BM_SimAtPeak: seven level-3 dispensers from the start (a stored dispensers save), no player,
//    300 game seconds;
//  - BM_SimGreedy: the greedy player from a fresh profile, the first 30 game minutes.
// Counters: realtime_factor (game seconds per wall second) and cpu_realtime_factor (per CPU second
// of the child: on a shared machine the wall clock also counts the time other work had the core).
//
// Side by side with another build: set PW_BENCH_BEFORE to that build's popworks program, and every
// iteration runs ours and then it, on the same seed, one after the other; the before_* counters are
// its figures and ratio = our CPU seconds / its CPU seconds (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/foundation/save_file.h"

extern char** environ;

namespace pw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunTimes {
    double wall = 0.0, cpu = 0.0;
    bool ok = false;
};

// A fresh data folder; for the peak run it holds the dispensers' save of seven level-3 dispensers.
fs::path FreshProfile(const std::string& tag, bool peak) {
    std::string folder = (fs::temp_directory_path() / ("popworks-bench-sim-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(folder.data())) return {};
    if (peak &&
        !WriteSaveFile((fs::path(folder) / "DispensersData.qrvs").string(),
                       R"({"type":"DispensersData","dispenserLevels":[0,0,0,7,0,0]})"))
        return {};
    return folder;
}

// Runs one `popworks sim` with its output thrown away; times are the child's own.
RunTimes RunSim(const std::string& program, bool peak, const std::vector<std::string>& simArgs) {
    RunTimes t;
    const fs::path profile = FreshProfile(peak ? "peak" : "greedy", peak);
    if (profile.empty()) return t;
    std::vector<std::string> args = {program, "--seed", "7", "--log-level", "error", "--data-dir", profile.string(),
                                     "sim", "--report", (profile / "report.json").string()};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) == pid) {
            t.wall = std::chrono::duration<double>(Clock::now() - t0).count();
            t.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
            t.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    std::error_code ec;
    fs::remove_all(profile, ec);
    return t;
}

void RunSide(benchmark::State& state, bool peak, double gameSeconds, const std::vector<std::string>& simArgs) {
    const char* before = std::getenv("PW_BENCH_BEFORE");
    RunTimes ours, theirs;
    int rounds = 0;
    for (auto _ : state) {
        const RunTimes a = RunSim(PW_POPWORKS, peak, simArgs);
        if (!a.ok) {
            state.SkipWithError("popworks sim failed");
            return;
        }
        ours.wall += a.wall;
        ours.cpu += a.cpu;
        state.SetIterationTime(a.wall);
        if (before && *before) {
            const RunTimes b = RunSim(before, peak, simArgs);
            if (!b.ok) {
                state.SkipWithError("the PW_BENCH_BEFORE program's sim failed");
                return;
            }
            theirs.wall += b.wall;
            theirs.cpu += b.cpu;
        }
        ++rounds;
    }
    const double game = gameSeconds * rounds;
    state.counters["realtime_factor"] = ours.wall > 0 ? game / ours.wall : 0.0;
    state.counters["cpu_realtime_factor"] = ours.cpu > 0 ? game / ours.cpu : 0.0;
    if (theirs.cpu > 0) {
        state.counters["before_realtime_factor"] = game / theirs.wall;
        state.counters["before_cpu_realtime_factor"] = game / theirs.cpu;
        state.counters["ratio"] = ours.cpu / theirs.cpu;
    }
}

void BM_SimAtPeak(benchmark::State& state) { RunSide(state, true, 300.0, {"--seconds", "300"}); }
BENCHMARK(BM_SimAtPeak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SimGreedy(benchmark::State& state) {
    RunSide(state, false, 30.0 * 60.0, {"--player", "greedy", "--minutes", "30"});
}
BENCHMARK(BM_SimGreedy)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

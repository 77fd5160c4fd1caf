// Helpers for benchmarks that report a `ratio` against a reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace pw::bench {

// The CPU time of the calling thread (or of the whole process) as a chrono clock. On a machine
// shared with other work the wall clock also counts the time the core was someone else's; CPU time
// counts only ours (the caches and memory bus are still shared, so it is steadier, not exact).
template <clockid_t Id>
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec ts{};
        clock_gettime(Id, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
    }
};
using ThreadCpuClock = CpuClock<CLOCK_THREAD_CPUTIME_ID>;
using ProcessCpuClock = CpuClock<CLOCK_PROCESS_CPUTIME_ID>;

// Times `ours` and then `reference` in every iteration, each `repeat` times in a row, so that
// both see the same clock speed and machine load (on a shared machine either drifts by tens of
// percent within seconds, which spoils a ratio of two separate runs) while a run of repeats
// keeps each one's own data warm in the caches. The iteration time is ours (register with
// UseManualTime()). Counters: ns per call of each, ratio = ours / reference over the whole run.
template <class Ours, class Reference>
void RunInterleaved(benchmark::State& state, Ours&& ours, Reference&& reference, int repeat = 1) {
    using Clock = std::chrono::steady_clock;
    double oursNs = 0.0, referenceNs = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < repeat; ++i) ours();
        const auto t1 = Clock::now();
        for (int i = 0; i < repeat; ++i) reference();
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double, std::nano>(t1 - t0).count() / repeat;
        oursNs += a;
        referenceNs += std::chrono::duration<double, std::nano>(t2 - t1).count() / repeat;
        state.SetIterationTime(a * 1e-9);
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["ours_ns"] = oursNs / n;
    state.counters["reference_ns"] = referenceNs / n;
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0.0;
}

}  // namespace pw::bench

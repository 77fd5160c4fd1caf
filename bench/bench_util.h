// Helpers for benchmarks that report a `ratio` against a reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace pw::bench {

// Nanoseconds per call of fn: the median of five batches of about 40 ms each.
template <class F>
double MeasureNs(F&& fn) {
    using Clock = std::chrono::steady_clock;
    long calls = 1;
    for (;;) {  // find a batch size that takes ~40 ms
        auto t0 = Clock::now();
        for (long i = 0; i < calls; ++i) fn();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (ms > 40.0 || calls > (1L << 30)) break;
        calls *= 2;
    }
    std::vector<double> batches;
    for (int b = 0; b < 5; ++b) {
        auto t0 = Clock::now();
        for (long i = 0; i < calls; ++i) fn();
        batches.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / calls);
    }
    std::sort(batches.begin(), batches.end());
    return batches[2];
}

// Runs the benchmark loop over `body`, then sets counters: ns per iteration of ours, the
// reference's, and ratio = ours / reference.
template <class F>
void RunWithRatio(benchmark::State& state, double referenceNs, F&& body) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    for (auto _ : state) body();
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["ours_ns"] = ours;
    state.counters["reference_ns"] = referenceNs;
    state.counters["ratio"] = referenceNs > 0 ? ours / referenceNs : 0.0;
}

}  // namespace pw::bench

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

// Runs the benchmark loop over `body` alone, with the reference measured alone just before and
// just after it (each keeps its own caches warm; the mean of the two cancels a drift of the
// clock speed). Counters: ns per iteration of ours, the reference's, ratio = ours / reference.
template <class F, class R>
void RunWithRatio(benchmark::State& state, R&& reference, F&& body) {
    using Clock = std::chrono::steady_clock;
    const double before = MeasureNs(reference);
    auto t0 = Clock::now();
    for (auto _ : state) body();
    const double ours = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    const double referenceNs = 0.5 * (before + MeasureNs(reference));
    state.counters["ours_ns"] = ours;
    state.counters["reference_ns"] = referenceNs;
    state.counters["ratio"] = referenceNs > 0 ? ours / referenceNs : 0.0;
}

// Times `ours` and then `reference` in every iteration, so that both see the same clock speed
// and the same machine load; the iteration time is ours (register with UseManualTime()).
// Counters: ns per iteration of each, and ratio = ours / reference over the whole run.
template <class Ours, class Reference>
void RunInterleaved(benchmark::State& state, Ours&& ours, Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    double oursNs = 0.0, referenceNs = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double, std::nano>(t1 - t0).count();
        oursNs += a;
        referenceNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(a * 1e-9);
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["ours_ns"] = oursNs / n;
    state.counters["reference_ns"] = referenceNs / n;
    state.counters["ratio"] = referenceNs > 0 ? oursNs / referenceNs : 0.0;
}

}  // namespace pw::bench

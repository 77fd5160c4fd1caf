// The network client's cost to a frame. An empty headless scene is run frame by frame with no
// request, and with 100 requests in flight to a server that never answers; the
// difference between the two is what hanging requests cost a frame. The client's own frame
// step (looking for finished exchanges) is also timed alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "tests/support/silent_server.h"

namespace pw {
namespace {

void RunFrames(benchmark::State& state, int inFlight) {
    test::SilentServer silent;
    Runtime rt;
    HttpClient& client = HttpClient::Get();
    for (int i = 0; i < inFlight; ++i) client.SendGet(silent.Url("/"), [](const HttpResponse&) {}, 3600.0);
    rt.RunFrames(10);
    using Clock = std::chrono::steady_clock;
    double stepNs = 0.0;
    for (auto _ : state) {
        rt.Frame(1.0 / 60.0);
        benchmark::ClobberMemory();
        const auto t0 = Clock::now();
        client.DeliverCallbacks();
        stepNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    }
    state.counters["in_flight"] = static_cast<double>(client.pendingCount());
    state.counters["client_step_ns"] = stepNs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_FrameNoRequests(benchmark::State& state) { RunFrames(state, 0); }
void BM_FrameWith100RequestsInFlight(benchmark::State& state) { RunFrames(state, 100); }
BENCHMARK(BM_FrameNoRequests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith100RequestsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

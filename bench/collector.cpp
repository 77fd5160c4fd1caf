// The tracking collector's throughput on loopback: signed tracking requests posted one after
// another over one kept-alive connection, answered and appended to the events file. A bounded
// run (a fixed number of requests per repetition); the figure is the counter requests_per_s.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <filesystem>
#include <string>

#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "app/collector/collector_server.h"

namespace {

constexpr const char* kSecret = "Qm7vT2kX9pLw4rZc";

void BM_CollectorLoopbackRequests(benchmark::State& state) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "pw-bench-collector.jsonl";
    std::filesystem::remove(out);
    pw::collector::CollectorServer server(kSecret, out);
    if (!server.Start("127.0.0.1", 0)) {
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const int perIteration = static_cast<int>(state.range(0));
    int64_t sent = 0, failed = 0;
    for (auto _ : state) {
        for (int i = 0; i < perIteration; ++i) {
            const pw::OrvaneTracking body{"idfa", "com.popworks.game", "1", "Linux", "1.0",
                                          {pw::Metrics{"Complete", "Level " + std::to_string(sent), "1766550000"}}};
            const std::string json = body.ToJson();
            const auto result = client.Post(
                "/v1/tracking",
                {{"Authorization", "hmac " + pw::OVAPIHelpers::KeyId(kSecret) + " " + pw::OVAPIHelpers::CreateToken(kSecret, json)}},
                json, "application/json");
            ++sent;
            if (!result || result->status != 200) ++failed;
        }
    }
    server.Stop();
    std::filesystem::remove(out);
    state.SetItemsProcessed(sent);
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_CollectorLoopbackRequests)->Arg(200)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

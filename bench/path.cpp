// Path lookups by distance (goal: under 100 ns each). Counter `ratio` compares a point-at-distance
// lookup with evaluating the curve at a parameter directly, the cheapest possible point query,
// measured in the same iterations.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_util.h"
#include "engine/core/runtime.h"
#include "engine/path/bezier.h"
#include "engine/path/bezier_path.h"
#include "engine/path/path_component.h"

namespace pw {
namespace {

constexpr int kLookups = 1024;

// A winding open track of eight segments, like a dispenser's.
BezierPath Track() {
    std::vector<Vec3> anchors;
    for (int i = 0; i <= 8; ++i) {
        const float x = static_cast<float>(i);
        anchors.emplace_back(x, 0.3f * static_cast<float>(i % 3), (i % 2 ? 1.0f : -1.0f) * 0.5f * x);
    }
    return BezierPath::Through(anchors, false);
}

void BM_PointAtDistance(benchmark::State& state) {
    const BezierPath path = Track();
    std::vector<float> distances(kLookups), parameters(kLookups);
    for (int i = 0; i < kLookups; ++i) {
        // A fixed scatter over the whole length (and a little beyond, for the end rule).
        const float f = static_cast<float>((i * 389) % kLookups) / kLookups;
        distances[static_cast<size_t>(i)] = 1.1f * f * path.length();
        parameters[static_cast<size_t>(i)] = f;
    }
    const std::vector<Vec3>& p = path.points();
    bench::RunInterleaved(
        state, [&] { for (float d : distances) benchmark::DoNotOptimize(path.PointAtDistance(d, EndOfPath::Loop)); },
        [&] { for (float u : parameters) benchmark::DoNotOptimize(bezier::Point(p[0], p[1], p[2], p[3], u)); });
    state.counters["ns_per_lookup"] = state.counters["ours_ns"] / kLookups;
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PointAtDistance)->UseManualTime();

// What a follower pays per frame: point and rotation in world space through a track object
// that sits under a parent.
void BM_TrackPoseAtDistance(benchmark::State& state) {
    Runtime rt;
    GameObject& dispenser = GameObject::Create("Dispenser");
    dispenser.transform().SetPosition(Vec3(3, 0, -2));
    dispenser.transform().SetEulerAngles(Vec3(0, 40, 0));
    GameObject& trackObject = GameObject::Create("Track", &dispenser.transform());
    PathComponent& track = trackObject.AddComponent<PathComponent>(Track());
    float d = 0.0f;
    Vec3 point;
    Quat rotation;
    for (auto _ : state) {
        d += 0.0833f;
        track.PoseAtDistance(d, EndOfPath::Loop, point, rotation);
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(rotation);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackPoseAtDistance);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

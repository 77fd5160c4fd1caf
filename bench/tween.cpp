// Cost of the tween step: 1,000 running tweens advanced once per iteration, against a plain loop
// that eases and lerps the same 1,000 values into the same components. Counter `ratio` = tween
// step time / plain loop time, both measured in the same iterations (goal: 3 or less).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_util.h"
#include "engine/core/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace pw {
namespace {

constexpr int kCount = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1.0e6f;  // no tween completes during a run

struct Gauge : Component {
    float level = 0.0f;
};

void BM_FloatTweens(benchmark::State& state) {
    Runtime rt;
    TweenSystem& tweens = TweenSystem::Get();
    std::vector<Gauge*> gauges;
    std::vector<float> from(kCount), to(kCount), elapsed(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        Gauge& g = GameObject::Create("G").AddComponent<Gauge>();
        g.level = static_cast<float>(i);
        gauges.push_back(&g);
        from[static_cast<size_t>(i)] = g.level;
        to[static_cast<size_t>(i)] = g.level + 100.0f;
        TweenTo<float>(
            g, [](Gauge& x) { return x.level; }, [](Gauge& x, float v) { x.level = v; }, g.level + 100.0f, kLong);
    }
    const float inv = 1.0f / kLong;
    bench::RunInterleaved(
        state, [&] { tweens.AdvanceTweens(kFrame); },
        [&] {
            for (size_t i = 0; i < gauges.size(); ++i) {
                elapsed[i] += kFrame;
                const float t = elapsed[i] * inv;
                gauges[i]->level = from[i] + (to[i] - from[i]) * (t * (2.0f - t));
            }
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * kCount);
    if (tweens.activeCount() != kCount) state.SkipWithError("tweens ended early");
}
BENCHMARK(BM_FloatTweens)->UseManualTime();

// The same with world-position tweens, against a loop writing the same positions: the
// transform's own cost dominates both.
void BM_MoveTweens(benchmark::State& state) {
    Runtime rt;
    TweenSystem& tweens = TweenSystem::Get();
    std::vector<Transform*> moved;
    std::vector<Vec3> from(kCount), to(kCount);
    std::vector<float> elapsed(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        Transform& t = GameObject::Create("M").transform();
        t.SetPosition(Vec3(static_cast<float>(i), 0, 0));
        moved.push_back(&t);
        from[static_cast<size_t>(i)] = t.position();
        to[static_cast<size_t>(i)] = t.position() + Vec3(0, 10, 0);
        MoveTo(t, to[static_cast<size_t>(i)], kLong);
    }
    const float inv = 1.0f / kLong;
    bench::RunInterleaved(
        state, [&] { tweens.AdvanceTweens(kFrame); },
        [&] {
            for (size_t i = 0; i < moved.size(); ++i) {
                elapsed[i] += kFrame;
                const float t = elapsed[i] * inv;
                moved[i]->SetPosition(from[i] + (to[i] - from[i]) * (t * (2.0f - t)));
            }
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_MoveTweens)->UseManualTime();

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

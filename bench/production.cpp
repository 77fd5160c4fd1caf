// The content machine at its peak: seven level-3 dispensers with their x-gates open, run until 150
// popped pieces lie on the plate beside the kernels still heating, then measured over 10 s of game
// time. The plate is held at its peak meanwhile: once more than 150 pieces lie on it, the oldest
// goes, as the swipe would take it.
//
// Counters: frame_mean_us and frame_worst_us (whole headless frames: game code and physics),
// stepped_frame_mean_us (frames that carry a physics step), physics_mean_us (the physics module's
// share of the same frames, its trigger callbacks included), bodies (live physics objects),
// kernels, and ratio = whole frame / that physics share. bare_physics_mean_us steps the same world
// as often afterwards with no game code at all; the world then runs down (the rod and the plate
// stop, the corn settles and sleeps), so it is a lower bound rather than the same load, and
// ratio_to_bare_physics is given for reference only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/templates/machine_scenario.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"

namespace pw {
namespace {

using Clock = std::chrono::steady_clock;

// Two modules around the physics world: the first starts a clock in every physics step, the
// second (registered after the world) stops it.
struct PhysicsClock {
    Clock::time_point started;
    double seconds = 0.0;
    int steps = 0;
};
PhysicsClock gPhysicsClock;

class PhysicsClockStart final : public RuntimeModule {
public:
    void PhysicsStep(float) override { gPhysicsClock.started = Clock::now(); }
};
class PhysicsClockStop final : public RuntimeModule {
public:
    void PhysicsStep(float) override {
        gPhysicsClock.seconds += std::chrono::duration<double>(Clock::now() - gPhysicsClock.started).count();
        ++gPhysicsClock.steps;
    }
};

void BM_MachineAtPeak(benchmark::State& state) {
    PlayerPrefs::SetCurrent(PlayerPrefs::InMemory());
    Random::Engine().Seed(2024);
    machine::MachineScenario scenario;
    Runtime runtime;
    runtime.Module<PhysicsClockStart>();
    PhysicsWorld& physics = runtime.Module<PhysicsWorld>();
    runtime.Module<PhysicsClockStop>();
    scenario.Build(runtime, {3, 3, 3, 3, 3, 3, 3});
    runtime.RunFrames(1);
    scenario.rewardedAdManager->ActivateGates();
    GManager& gm = *scenario.gameManager;
    int warmup = 0;
    while (gm.popList().size() < 150 && warmup < 60 * 120) {
        runtime.RunFrames(1);
        ++warmup;
    }

    std::vector<double> frames, stepped;
    double physicsSeconds = 0.0;
    int bodies = 0, kernels = 0;
    for (auto _ : state) {
        frames.clear();
        stepped.clear();
        gPhysicsClock = {};
        const int frameCount = 600;  // 10 s at 60 frames per second
        for (int f = 0; f < frameCount; ++f) {
            const int stepsBefore = gPhysicsClock.steps;
            const auto t0 = Clock::now();
            runtime.RunFrames(1);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            frames.push_back(us);
            if (gPhysicsClock.steps > stepsBefore) stepped.push_back(us);
            scenario.HoldPopListAt(150);
        }
        physicsSeconds = gPhysicsClock.seconds;
        bodies = physics.bodyCount();
        kernels = scenario.LiveKernels();
    }
    // The same world stepped bare, with no game code at all (no component steps, no trigger
    // callbacks), as many steps as the window ran, spread over its frames.
    physics.set_reportTriggers(false);
    const int steps = gPhysicsClock.steps;
    const auto b0 = Clock::now();
    for (int i = 0; i < steps; ++i) physics.PhysicsStep(static_cast<float>(runtime.fixedDeltaTime()));
    const double bareSeconds = std::chrono::duration<double>(Clock::now() - b0).count();
    auto mean = [](const std::vector<double>& v) {
        double sum = 0.0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    const double frameMean = mean(frames);
    const double physicsMean = physicsSeconds * 1e6 / static_cast<double>(std::max<size_t>(1, frames.size()));
    state.counters["frame_mean_us"] = frameMean;
    state.counters["frame_worst_us"] = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
    state.counters["stepped_frame_mean_us"] = mean(stepped);
    state.counters["physics_mean_us"] = physicsMean;
    state.counters["bodies"] = bodies;
    state.counters["kernels"] = kernels;
    state.counters["warmup_frames"] = warmup;
    state.counters["ratio"] = physicsMean > 0.0 ? frameMean / physicsMean : 0.0;
    const double bareMean = bareSeconds * 1e6 / static_cast<double>(std::max<size_t>(1, frames.size()));
    state.counters["bare_physics_mean_us"] = bareMean;
    state.counters["ratio_to_bare_physics"] = bareMean > 0.0 ? frameMean / bareMean : 0.0;
}
BENCHMARK(BM_MachineAtPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

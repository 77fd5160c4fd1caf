// Frames per second of the offscreen renderer (software OpenGL where there is no GPU) at 540 x 960.
//
// BM_RenderPeakMachine: the content machine at its peak, as bench_production runs it (seven
// level-3 dispensers, x-gates open, about 150 popped pieces on the plate beside the kernels still
// heating), seen through the game's camera. One iteration draws one frame and waits for it
// (glFinish), as a shown frame would; the game frame that moves the scene on between two draws is
// not timed here (bench_production measures it), but its mean is given as game_frame_ms and
// fps_with_game counts both.
//
// BM_RenderDemoScene: the renderer's demo scene with hundreds of kernels and its UI, one whole
// engine frame per iteration, for comparison with a scene made to stress the instancing.
//
// PW_BENCH_SHOT=FILE.png writes the peak machine's last frame, to look at what was measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/fixtures/demo_scene.h"
#include "content/scenes/game_camera.h"
#include "content/templates/machine_scenario.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/screen.h"
#include "engine/render/gl.h"
#include "engine/render/render_module.h"
#include "engine/render/render_window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace pw {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr size_t kPeakPopped = 150;

RenderWindow* Window() {
    static std::unique_ptr<RenderWindow> w = [] {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        std::string error;
        auto win = RenderWindow::Open(o, error);
        if (!win) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return win;
    }();
    return w.get();
}

void BM_RenderPeakMachine(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Screen::SetSize(kWidth, kHeight);
    PlayerPrefs::SetCurrent(PlayerPrefs::InMemory());
    Random::Engine().Seed(2024);
    Renderer renderer;
    renderer.settings().msaaSamples = static_cast<int>(state.range(0));
    {
        Runtime rt;
        machine::MachineScenario scenario;
        scenario.Build(rt, {3, 3, 3, 3, 3, 3, 3});
        content::AddGameCamera();
        rt.RunFrames(1);
        scenario.rewardedAdManager->ActivateGates();
        GManager& gm = *scenario.gameManager;
        // Filled headless: nothing is drawn until the plate is at its peak.
        for (int f = 0; gm.popList().size() < kPeakPopped && f < 60 * 120; ++f) rt.RunFrames(1);
        RenderModule& draw = rt.Module<RenderModule>();
        draw.Attach(&renderer, kWidth, kHeight);
        rt.RunFrames(10);  // meshes uploaded, text textures made
        draw.Attach(nullptr, kWidth, kHeight);
        glFinish();

        double gameSeconds = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            const auto t0 = Clock::now();
            rt.RunFrames(1);
            scenario.HoldPopListAt(kPeakPopped);
            gameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            state.ResumeTiming();
            renderer.Render(rt, kWidth, kHeight);
            glFinish();
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
        state.counters["game_frame_ms"] = 1e3 * gameSeconds / iterations;
        state.counters["instances"] = renderer.stats().instances;
        state.counters["draw_calls"] = renderer.stats().meshDraws;
        state.counters["kernels"] = scenario.LiveKernels();
        state.counters["popped_on_plate"] = static_cast<double>(gm.popList().size());
        if (const char* shot = std::getenv("PW_BENCH_SHOT")) {
            std::string error;
            if (!WriteScreenshot(shot, kWidth, kHeight, error)) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        }
    }
    PlayerPrefs::SetCurrent(nullptr);
    Screen::Reset();
}
// Argument: multisampling (samples).
BENCHMARK(BM_RenderPeakMachine)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Arguments: kernel count, multisampling (samples).
void BM_RenderDemoScene(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Screen::SetSize(kWidth, kHeight);
    Renderer renderer;
    renderer.settings().msaaSamples = static_cast<int>(state.range(1));
    Runtime rt;
    rt.Module<RenderModule>().Attach(&renderer, kWidth, kHeight);
    BuildDemoScene(static_cast<int>(state.range(0)));
    rt.RunFrames(30);  // meshes uploaded, text textures made
    glFinish();
    for (auto _ : state) {
        rt.Frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = renderer.stats().instances;
    Screen::Reset();
}
BENCHMARK(BM_RenderDemoScene)->Args({600, 4})->Args({1500, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

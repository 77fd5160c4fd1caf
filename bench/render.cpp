// Frames per second of the offscreen renderer (software OpenGL where there is no GPU) on a heavy
// machine: the demo scene with hundreds of kernels and its UI at 540 x 960. One iteration is a
// whole engine frame with its draw step, finished on the GPU (glFinish), as a shown frame would be.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/demo_scene.h"
#include "engine/render/gl.h"
#include "engine/render/render_module.h"
#include "engine/render/render_window.h"
#include "engine/render/renderer.h"

namespace pw {
namespace {

constexpr int kWidth = 540, kHeight = 960;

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

// Arguments: kernel count, multisampling (samples).
void BM_RenderFrame(benchmark::State& state) {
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
BENCHMARK(BM_RenderFrame)->Args({600, 4})->Args({600, 0})->Args({1500, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

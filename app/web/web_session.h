// The browser front end's run: the page's canvas, the engine's runtime with the renderer, Web
// Audio and the page's input hooked in, and one frame per animation frame of the page. While the
// page is hidden the game is paused (the pause moment has reached it) and no frames run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/templates/machine_scenario.h"
#include "engine/core/catch_up_clock.h"
#include "engine/core/runtime.h"
#include "engine/render/dynamic_resolution.h"
#include "engine/render/renderer.h"
#include "engine/web/web_canvas.h"
#include "engine/web/web_events.h"

namespace pw {

struct WebRun {
    // Instead of the game: the machine at its peak (seven level-3 dispensers, gates open, the
    // plate held at 150 popped pieces), as the production benchmark runs it, to measure the page.
    bool peak = false;
    // One-run settings overrides, as `--set` takes them ("Asset.field=value"): the page's
    // repeatable `set` address option.
    std::vector<std::string> overrides;
};

class WebSession {
public:
    // Starts the session and hands the frame loop to the page; the session lives as long as the
    // page. False when it cannot start (reported on standard error, which the page shows).
    static bool Start(const WebRun& run);
    // The running session, or null before Start.
    static WebSession* current();

    Runtime& runtime() { return runtime_; }
    // Null only when a renderer could not be made again after a lost context came back.
    Renderer* renderer() { return renderer_.get(); }
    const WebCanvas& canvas() const { return *canvas_; }
    const WebEvents& events() const { return *events_; }
    int framesRun() const { return frames_; }
    // The engine frames run, catch-up frames included, and the clock that plans them.
    int64_t engineFrames() const { return engineFrames_; }
    const CatchUpClock& clock() const { return clock_; }
    const DynamicResolution& resolution() const { return resolution_; }
    // Renderers made after a lost drawing context came back.
    int renderersRebuilt() const { return rebuilt_; }

private:
    WebSession() = default;
    void Frame();
    void ApplyCanvasSize();
    // A renderer for the current context, set up for the page and hooked into the draw step.
    bool MakeRenderer();
    void RunEngineFrame(Ticks step);

    WebRun run_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<Renderer> renderer_;
    Runtime runtime_;
    std::unique_ptr<WebEvents> events_;
    std::unique_ptr<machine::MachineScenario> peak_;
    CatchUpClock clock_;
    DynamicResolution resolution_;
    int rebuilt_ = 0;
    double lastFrameMs_ = 0.0;
    int frames_ = 0;
    int64_t engineFrames_ = 0;
    // The first frame after a pause runs one frame's time: the time hidden was paused time.
    bool resuming_ = false;
};

}  // namespace pw

// See web_session.h. The page's animation frames pace the loop; each runs the real time since the
// last one in full (CatchUpClock): on a slow phone as several engine frames of at most a tenth of
// a second, drawing only the last, within a tenth of a second of catching up per animation frame. Frames that arrive while the page is hidden (browsers slow them
// down, not always to nothing) are skipped, and the time hidden is not run: the game was paused.
//
// What is drawn follows what the device manages: the scene is drawn at no more than two pixels
// per CSS pixel (a phone's third adds a fifth more pixels to fill than its second for a picture
// nobody can tell apart), and below that at the scale the frame time allows (DynamicResolution);
// the UI always at the screen's pixels. A lost drawing context stops the drawing, not the game,
// and its return brings a new renderer.
#include "app/web/web_session.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>

#include "app/web/web_storage.h"
#include "content/scenes/game_content.h"
#include "content/scenes/setting_overrides.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/core/settings_flusher.h"
#include "engine/render/render_module.h"
#include "engine/web/web_audio_backend.h"

namespace pw {

namespace {
constexpr const char* kCanvas = "#canvas";
// The plate is held this full in the peak scene, as in the production benchmark.
constexpr size_t kPeakPopped = 150;
// The most wall time one animation frame spends on the frames it runs to catch up, before the
// one it shows.
constexpr double kCatchUpBudgetMs = 100.0;
// The scene's most drawing buffer pixels per CSS pixel.
constexpr float kMaxScenePixelRatio = 2.0f;

std::unique_ptr<WebSession>& Session() {
    static std::unique_ptr<WebSession> session;
    return session;
}
}  // namespace

WebSession* WebSession::current() { return Session().get(); }

bool WebSession::Start(const WebRun& run) {
    std::unique_ptr<WebSession> s(new WebSession());
    s->run_ = run;
    std::string error;
    s->canvas_ = WebCanvas::Open(kCanvas, error);
    if (!s->canvas_) {
        std::fprintf(stderr, "popworks: %s\n", error.c_str());
        return false;
    }
    // Stored settings as in any run of the game, kept for the page's lifetime.
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(DataDirectory()));
    Runtime& runtime = s->runtime_;
    runtime.Module<SettingsFlusher>();
    runtime.Module<InputSystem>();
    runtime.Module<AudioSystem>().SetBackend(std::make_unique<WebAudioBackend>());
    if (!s->MakeRenderer()) return false;
    s->ApplyCanvasSize();
    if (run.peak) {
        s->peak_ = std::make_unique<machine::MachineScenario>();
        s->peak_->Build(runtime, {3, 3, 3, 3, 3, 3, 3});
    } else {
        content::BootGame(runtime);
        if (!content::ApplySettingOverrides(runtime, run.overrides, error)) {
            std::fprintf(stderr, "popworks: set=%s\n", error.c_str());
            return false;
        }
    }
    s->events_ = std::make_unique<WebEvents>(runtime, kCanvas, s->canvas_->pixelRatio(), s->canvas_->height());
    s->lastFrameMs_ = emscripten_get_now();
    Session() = std::move(s);
    emscripten_set_main_loop_arg([](void*) { Session()->Frame(); }, nullptr, 0, false);
    return true;
}

bool WebSession::MakeRenderer() {
    // The old renderer goes first: its GL objects belonged to the context that was lost.
    runtime_.Module<RenderModule>().Attach(nullptr, 0, 0);
    renderer_.reset();
    try {
        renderer_ = std::make_unique<Renderer>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "popworks: the renderer cannot start: %s\n", e.what());
        return false;
    }
    renderer_->settings().sceneScale = resolution_.scale();
    runtime_.Module<RenderModule>().Attach(renderer_.get(), canvas_->width(), canvas_->height());
    return true;
}

void WebSession::ApplyCanvasSize() {
    resolution_.set_maxScale(std::min(1.0f, kMaxScenePixelRatio / canvas_->pixelRatio()));
    if (renderer_) renderer_->settings().sceneScale = resolution_.scale();
    Screen::SetSize(canvas_->width(), canvas_->height());
    Screen::SetSafeArea(canvas_->SafeArea());
    runtime_.Module<RenderModule>().Resize(canvas_->width(), canvas_->height());
    if (events_) {
        events_->set_screenHeight(canvas_->height());
        events_->set_pixelRatio(canvas_->pixelRatio());
    }
}

void WebSession::Frame() {
    const double now = emscripten_get_now();
    const double seconds = (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    ReadWebStorageTrouble();
    if (events_->paused()) {
        clock_.Reset();
        resuming_ = true;
        return;
    }
    if (canvas_->TakeRestored()) {
        // Every GPU resource again, on the context the browser gave back.
        if (MakeRenderer()) ++rebuilt_;
        ApplyCanvasSize();
    }
    // The pixel ratio changes without a resize when the page moves to another screen or zooms.
    const bool resized = events_->TakeResized();
    if (canvas_->UpdateSize() || resized) ApplyCanvasSize();
    if (frames_ > 0 && !resuming_ && renderer_) renderer_->settings().sceneScale = resolution_.AddFrame(seconds);
    const CatchUpClock::Plan plan = clock_.Advance(frames_ == 0 || resuming_ ? 1.0 / 60.0 : seconds);
    resuming_ = false;
    RenderModule& render = runtime_.Module<RenderModule>();
    // The frames nobody sees first, while this frame's time for them lasts: a device whose game
    // costs more than the clock gives would otherwise spend ever longer frames catching up. What
    // they leave waits for the next frame. The last one, drawn, always runs.
    const double started = emscripten_get_now();
    for (int i = 0; i + 1 < plan.steps; ++i) {
        if (emscripten_get_now() - started > kCatchUpBudgetMs) {
            clock_.GiveBack(plan.step * (plan.steps - 1 - i));
            break;
        }
        render.set_drawing(false);
        RunEngineFrame(plan.step);
    }
    if (plan.steps > 0) {
        render.set_drawing(!canvas_->contextLost());
        RunEngineFrame(plan.last);
    }
    render.set_drawing(true);
    ++frames_;
}

void WebSession::RunEngineFrame(Ticks step) {
    runtime_.Frame(TicksToSeconds(step));
    ++engineFrames_;
    if (peak_) {
        if (engineFrames_ == 1) peak_->rewardedAdManager->ActivateGates();
        peak_->HoldPopListAt(kPeakPopped);
    }
}

}  // namespace pw

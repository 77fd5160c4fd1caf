// See desktop_session.h.
//
// Offscreen runs (screenshots) feed the engine a fixed 1/60 s per frame and never wait, so a
// screenshot after N frames shows the same moment on any machine; windowed runs are paced at the
// requested frame rate and feed the real frame time, capped. While the window is in the
// background the game is paused (the pause moment has reached it) and no frames run.
#include "app/desktop_session.h"

#if PW_HAVE_RENDER

#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/play_scene.h"
#include "app/stop_signals.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/core/settings_flusher.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/save_status.h"
#include "engine/platform/screen.h"
#include "engine/platform/tracking_prompt.h"
#include "engine/render/desktop_events.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_audio_backend.h"

namespace pw {

namespace {

// A save that fails is said on the game's own screen (SaveTroubleLine, for as long as the stored
// settings and the saves written with them cannot reach the disk) and here on standard error, when
// it starts and when it ends. The game keeps playing and the store keeps trying.
void ReportSaveTrouble(bool& failing) {
    const std::string trouble = SaveTrouble();
    if (trouble.empty() == !failing) return;  // said once as it starts and once as it ends, not every retry
    failing = !trouble.empty();
    if (failing)
        std::fprintf(stderr, "popworks play: the progress cannot be saved: %s\n", trouble.c_str());
    else
        std::fprintf(stderr, "popworks play: the progress is saved again\n");
}

}  // namespace

int RunDesktop(const DesktopRun& run) {
    WindowOptions wo;
    wo.width = run.width;
    wo.height = run.height;
    wo.offscreen = run.offscreen;
    std::string error;
    std::unique_ptr<RenderWindow> window = RenderWindow::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "popworks play: %s\n", error.c_str());
        return 1;
    }
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    Screen::SetSize(width, height);

    int code = 0;
    // Again after the window: the video layer sets handlers of its own for two of them.
    StopSignals signals;
    // Stored settings as in any run of the game: read from the data directory, flushed by the
    // runtime (on pause and quit too), released after the runtime is gone.
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(DataDirectory()));
    {
        std::unique_ptr<Renderer> renderer;
        try {
            renderer = std::make_unique<Renderer>();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "popworks play: the renderer cannot start: %s\n", e.what());
            PlayerPrefs::SetCurrent(nullptr);
            return 1;
        }
        if (const int most = Renderer::MaxTargetSide(); width > most || height > most) {
            std::fprintf(stderr, "popworks play: a %d x %d picture is larger than this renderer supports (%d a side)\n",
                         width, height, most);
            PlayerPrefs::SetCurrent(nullptr);
            return 1;
        }
        Runtime runtime;
        runtime.Module<SettingsFlusher>();
        runtime.Module<InputSystem>();
        if (!run.offscreen)
            if (auto audio = SdlAudioBackend::Open()) runtime.Module<AudioSystem>().SetBackend(std::move(audio));
        runtime.Module<RenderModule>().Attach(renderer.get(), width, height);
        // The desktop asks for tracking permission with a panel of our own.
        TrackingPrompt::SetPlatformAsks(true);
        SetUpPlayScenes(runtime, run.scene, run.overrides);
        for (const DesktopRun::Tap& tap : run.taps)
            runtime.Module<InputSystem>().scripted().Tap(tap.frame, Vec2(tap.x, static_cast<float>(height - 1) - tap.y));

        DesktopEvents events(runtime, window->PixelScale(), height);
        FramePacer pacer(Application::TargetFrameRate());
        bool savesFailing = false;
        int frames = 0;
        bool ended = false;
        while (!ended) {
            if (!events.Pump()) break;  // closed: the quit moment has been sent
            if (StopSignals::Requested()) {  // SIGINT, SIGTERM or SIGHUP: quit as a close would
                runtime.Quit();
                code = 128 + StopSignals::Received();
                break;
            }
            if (events.paused() && !run.offscreen) {
                SDL_WaitEventTimeout(nullptr, 100);
                pacer = FramePacer(Application::TargetFrameRate());
                continue;
            }
            if (events.TakeResized()) {
                window->DrawableSize(width, height);
                Screen::SetSize(width, height);
                runtime.Module<RenderModule>().Resize(width, height);
                events.set_screenHeight(height);
                events.set_pixelScale(window->PixelScale());
            }
            pacer.set_framesPerSecond(Application::TargetFrameRate());
            runtime.Frame(run.offscreen ? 1.0 / 60.0 : pacer.NextFrame());
            ++frames;
            ReportSaveTrouble(savesFailing);
            if (run.frames > 0 && frames >= run.frames) {
                ended = true;
                if (!run.screenshot.empty()) {
                    if (WriteScreenshot(run.screenshot, width, height, error)) {
                        std::printf("popworks play: wrote %s (%d x %d) after %d frames\n", run.screenshot.c_str(), width,
                                    height, frames);
                    } else {
                        std::fprintf(stderr, "popworks play: %s\n", error.c_str());
                        code = 1;
                    }
                }
                runtime.Quit();
            }
            if (!run.offscreen) window->Swap();
        }
        PlayerPrefs::Current().Flush();
        if (const std::string failing = SaveTrouble(); !failing.empty()) {
            std::fprintf(stderr, "popworks play: the progress is not on disk: %s\n", failing.c_str());
            if (code == 0) code = 1;
        }
        // The runtime goes first (its modules may still talk to the renderer), then the renderer,
        // then the window and its context.
    }
    PlayerPrefs::SetCurrent(nullptr);
    return code;
}

}  // namespace pw

#endif  // PW_HAVE_RENDER

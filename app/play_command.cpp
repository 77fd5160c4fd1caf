// `popworks play`: the game in a window, or rendered offscreen into a PNG with --screenshot.
#include <cstdio>

#include "app/commands.h"
#include "app/option_values.h"
#include "content/scenes/setting_overrides.h"

#if PW_HAVE_RENDER
#include "app/desktop_session.h"
#include "engine/render/render_window.h"
#endif

namespace pw {

#if PW_HAVE_RENDER

namespace {
// With --screenshot and no --frames, the picture is taken after this many frames (two seconds of
// game time), once the machine is under way.
constexpr int kDefaultScreenshotFrames = 120;
}  // namespace

int PlayCommand(const PlayOptions& options) {
    std::string error;
    if (!content::CheckSettingOverrides(options.overrides, error)) {
        std::fprintf(stderr, "popworks play: %s\n", error.c_str());
        return 2;
    }
    const std::optional<int> scene = ResolveScene("play", options.scene);
    if (!scene) return 2;
    DesktopRun run;
    run.overrides = options.overrides;
    run.scene = *scene;
    for (const std::string& text : options.taps) {
        DesktopRun::Tap tap{};
        if (std::string why = ReadTap(text, tap.x, tap.y, tap.frame); !why.empty()) {
            std::fprintf(stderr, "popworks play: --tap %s\n", why.c_str());
            return 2;
        }
        run.taps.push_back(tap);
    }
    run.width = options.width;
    run.height = options.height;
    run.frames = options.frames;
    run.screenshot = options.screenshot;
    if (!options.screenshot.empty()) {
        run.offscreen = true;
        if (run.frames <= 0) run.frames = kDefaultScreenshotFrames;
    } else if (!RenderWindow::DisplayAvailable()) {
        std::fprintf(stderr,
                     "popworks play: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it in a desktop session, or render offscreen into a picture instead:\n"
                     "  popworks play --screenshot shot.png [--frames N] [--size WxH]\n");
        return 1;
    }
    return RunDesktop(run);
}

#else

int PlayCommand(const PlayOptions&) {
    std::fprintf(stderr, "popworks play: this build has no renderer (configured with PW_RENDER=OFF)\n");
    return 1;
}

#endif

}  // namespace pw

// See desktop_events.h.
#include "engine/render/desktop_events.h"

#include <SDL.h>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace pw {

std::optional<Key> KeyFromSdl(int k) {
    // SDL's letter codes are consecutive lowercase ASCII, while the engine's keys use uppercase
    // values: SDLK_c gives 'A' + 2, which is 'C'.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>('0' + (k - SDLK_0));
    // This needs F1 to F12 to be consecutive in Key as well.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        // The Android back button acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

DesktopEvents::DesktopEvents(Runtime& runtime, float pixelScale, int screenHeight)
    : runtime_(runtime), pixelScale_(pixelScale), screenHeight_(screenHeight) {}

void DesktopEvents::SetPaused(bool paused) {
    // Minimizing a window can bring both a minimized and a focus-lost event; this check passes
    // only real changes on to the runtime.
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.Pause(paused);
}

bool DesktopEvents::Handle(const SDL_Event& e) {
    // Once quitting, later events are ignored, so the runtime is told to quit only once.
    if (quit_) return false;
    InputSystem& input = runtime_.Module<InputSystem>();
    // Scales window coordinates to drawable pixels and flips y. With a height of 1920 and a scale
    // of 2, y = 100 becomes 1920 - 200 = 1720.
    auto point = [&](int x, int y) {
        return Vec2(static_cast<float>(x) * pixelScale_, static_cast<float>(screenHeight_) - static_cast<float>(y) * pixelScale_);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // The flag keeps presses and releases paired: a release without a press is dropped,
            // and motion counts only during a drag.
            if (e.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
                pointerDown_ = true;
                input.PushPointerDown(point(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_) input.PushPointerMove(point(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                input.PushPointerUp(point(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key gives one press.
            if (!e.key.repeat)
                if (auto key = KeyFromSdl(e.key.keysym.sym)) input.PushKeyDown(*key);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
                // Only noted here. The front end collects it through TakeResized and must then
                // update the height and scale, on which pointer positions depend.
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    runtime_.Quit();
                    return false;
                default: break;
            }
            break;
        case SDL_QUIT:
            quit_ = true;
            runtime_.Quit();
            return false;
        default: break;
    }
    return true;
}

bool DesktopEvents::Pump() {
    SDL_Event e;
    // Stops at the quit event and leaves whatever follows it in SDL's queue.
    while (SDL_PollEvent(&e))
        if (!Handle(e)) return false;
    return !quit_;
}

}  // namespace pw

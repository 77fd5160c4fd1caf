// Turns SDL's window events into the engine's: the left mouse button as the first touch (press,
// drag, release; y flipped to the engine's bottom-left origin), keys, focus changes as the app's
// pause and resume, and a close request as the app's quit.
#pragma once

#include <optional>

#include "engine/input/key.h"

union SDL_Event;

namespace pw {

class Runtime;

// The engine key for an SDL key code, if the engine has one.
std::optional<Key> KeyFromSdl(int sdlKey);

class DesktopEvents {
public:
    // `pixelScale`: drawable pixels per window coordinate (high-DPI screens); `screenHeight` in
    // drawable pixels.
    DesktopEvents(Runtime& runtime, float pixelScale, int screenHeight);

    void set_screenHeight(int pixels) { screenHeight_ = pixels; }
    void set_pixelScale(float scale) { pixelScale_ = scale; }

    // Handles one event. Returns false once the app should end (the quit moment has been sent).
    bool Handle(const SDL_Event& event);
    // Polls SDL's queue and handles everything in it; false once the app should end.
    bool Pump();

    bool paused() const { return paused_; }
    bool quitting() const { return quit_; }
    // The window was resized: the new drawable size is read by the front end.
    bool TakeResized() {
        const bool r = resized_;
        resized_ = false;
        return r;
    }

private:
    void SetPaused(bool paused);

    Runtime& runtime_;
    float pixelScale_;
    int screenHeight_;
    bool pointerDown_ = false;
    bool paused_ = false;
    bool quit_ = false;
    bool resized_ = false;
};

}  // namespace pw

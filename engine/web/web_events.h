// Turns the page's events into the engine's, as desktop_events.h does for SDL's: the first touch
// (or the left mouse button) as the engine's first touch, in drawing buffer pixels with y from the
// bottom; keys; the page hidden or closed as the app's pause, shown again as its resume; a
// window resize as a flag the front end reads.
#pragma once

#include <string>

namespace pw {

class Runtime;

class WebEvents {
public:
    // Listens on the canvas `selector` names (pointer input) and on the page (keys, visibility,
    // resize). `pixelRatio`: drawing buffer pixels per CSS pixel; `screenHeight` in those pixels.
    WebEvents(Runtime& runtime, const std::string& selector, float pixelRatio, int screenHeight);
    ~WebEvents();
    WebEvents(const WebEvents&) = delete;
    WebEvents& operator=(const WebEvents&) = delete;

    void set_screenHeight(int pixels) { screenHeight_ = pixels; }
    void set_pixelRatio(float ratio) { pixelRatio_ = ratio; }

    bool paused() const { return paused_; }
    bool TakeResized() {
        const bool r = resized_;
        resized_ = false;
        return r;
    }

    // Called by the page's handlers (and the exported hooks of the front end).
    void PointerDown(double cssX, double cssY);
    void PointerMove(double cssX, double cssY);
    void PointerUp(double cssX, double cssY);
    void Key(const std::string& code);
    void SetPaused(bool paused);
    void Resized() { resized_ = true; }

    // The one listener the page's handlers reach.
    static WebEvents* current() { return current_; }

private:
    static inline WebEvents* current_ = nullptr;
    Runtime& runtime_;
    std::string selector_;
    float pixelRatio_;
    int screenHeight_;
    bool pointerDown_ = false;
    int touchId_ = -1;
    bool paused_ = false;
    bool resized_ = false;

    friend struct WebEventHandlers;
};

}  // namespace pw

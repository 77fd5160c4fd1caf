// The browser build's drawing surface: the page's canvas with a WebGL 2 context (OpenGL ES 3.0
// to the renderer). Its drawing buffer is the canvas's CSS size times the device pixel ratio, so
// the game draws at the screen's real pixels; the safe area comes from the page's CSS
// env(safe-area-inset-*) values.
//
// The browser may take the context away (phones do, after the page was in the background, or
// when the GPU resets): every object made on it is gone. The canvas notes the loss, asks the
// browser for the context back, and says when it is restored, so the front end can make a new
// renderer (every GPU resource again) and draw on.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/screen.h"

namespace pw {

// Where the top-left corner of the element `selector` names lies in the page's viewport, in CSS
// pixels (the canvas is centred on a wide window).
std::pair<double, double> CanvasPageOrigin(const std::string& selector);

class WebCanvas {
public:
    // Creates the context on the canvas `selector` names and makes it current; null and `error` on failure.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Reads the canvas's CSS size and the pixel ratio again and sizes the drawing buffer to match.
    // Returns true when the size in pixels changed.
    bool UpdateSize();
    int width() const { return width_; }    // drawing buffer pixels
    int height() const { return height_; }
    float pixelRatio() const { return pixelRatio_; }  // drawing buffer pixels per CSS pixel
    // The part of the canvas clear of notches and rounded corners, in drawing buffer pixels from
    // the bottom-left corner.
    ScreenRect SafeArea() const;
    const std::string& selector() const { return selector_; }

    // True from the loss of the context until it is restored; drawing meanwhile does nothing.
    bool contextLost() const { return lost_; }
    // True once after the context came back: the renderer must be made again, on the new context.
    bool TakeRestored() {
        const bool r = restored_;
        restored_ = false;
        return r;
    }
    int contextLosses() const { return losses_; }

private:
    WebCanvas() = default;
    friend struct WebCanvasHandlers;
    bool lost_ = false, restored_ = false;
    int losses_ = 0;
    std::string selector_;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    float pixelRatio_ = 1.0f;
};

}  // namespace pw

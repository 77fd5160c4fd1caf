// The renderer's window and its OpenGL 3.3 core context (SDL2). A visible window on a desktop, or
// an offscreen one (SDL's offscreen video driver, rendering through EGL with no display at all)
// for screenshots, tests and benchmarks.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace pw {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool offscreen = false;
    bool resizable = true;
    bool vsync = false;  // frame pacing is the front end's job; vsync only caps it further
    std::string title = "Popworks";
};

class RenderWindow {
public:
    // Opens the window and makes its context current; on failure returns null and sets `error`.
    static std::unique_ptr<RenderWindow> Open(const WindowOptions& options, std::string& error);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Whether a desktop session is there to show a window in (an X11 or Wayland display, or a
    // video driver named by SDL_VIDEODRIVER).
    static bool DisplayAvailable();

    SDL_Window* sdl() const { return window_; }
    bool offscreen() const { return offscreen_; }
    // The size of the drawable in pixels (it may differ from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Window coordinates to drawable pixels, for mouse positions.
    float PixelScale() const;
    void Swap();

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace pw

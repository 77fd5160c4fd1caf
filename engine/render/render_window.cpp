// See render_window.h.
#include "engine/render/render_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

#include "engine/render/gl.h"

namespace pw {

namespace {
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Under the leak checker: the OpenGL driver (Mesa and LLVM, loaded by SDL through EGL) keeps
// caches reachable from its own globals, and SDL unloads it when video stops, before the checker
// looks at exit; those blocks would then be reported as leaks with no module to name or suppress.
// Pinning every library loaded by the time the context exists keeps them in memory until exit.
#if defined(__SANITIZE_ADDRESS__)
#define PW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PW_LEAK_CHECKED 1
#endif
#endif
void PinLoadedLibrariesForLeakCheck() {
#ifdef PW_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

bool RenderWindow::DisplayAvailable() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

std::unique_ptr<RenderWindow> RenderWindow::Open(const WindowOptions& options, std::string& error) {
    // The driver is chosen when the video subsystem starts, so a hint set later has no effect.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<RenderWindow> w(new RenderWindow());
    w->offscreen_ = options.offscreen;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor stops the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    PinLoadedLibrariesForLeakCheck();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 is needed";
        return nullptr;
    }
    return w;
}

RenderWindow::~RenderWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

float RenderWindow::PixelScale() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

void RenderWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace pw

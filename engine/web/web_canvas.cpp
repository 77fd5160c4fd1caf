// See web_canvas.h.
#include "engine/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

// The safe-area insets in CSS pixels (top, right, bottom, left), from an element the page styles
// with env(safe-area-inset-*) paddings; zeros when the page has none.
EM_JS(void, pw_safe_area_insets, (float* out), {
    var el = document.getElementById('pw-safe-area');
    var s = el ? getComputedStyle(el) : null;
    var v = [0, 0, 0, 0];
    if (s) v = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function(p) { return parseFloat(p) || 0; });
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = v[i];
});

EM_JS(void, pw_element_origin, (const char* selector, double* out), {
    var el = document.querySelector(UTF8ToString(selector));
    var r = el ? el.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
});

// The context is gone: every GL object name the page's GL layer knows now stands for nothing.
// They are forgotten, so that deleting them (the old renderer's destructor) asks nothing of the
// new context; names are never reused, so nothing made later is confused with them.
EM_JS(void, pw_gl_forget_objects, (), {
    ['buffers', 'programs', 'framebuffers', 'renderbuffers', 'textures', 'shaders', 'vaos', 'queries',
     'samplers', 'transformFeedbacks', 'syncs', 'uniforms'].forEach(function(name) {
        var table = GL[name];
        if (table) for (var i = 0; i < table.length; ++i) table[i] = null;
    });
    if (GL.programInfos) GL.programInfos = {};
});

// Extensions are enabled per context object, and a restored context starts with none.
EM_JS(void, pw_gl_enable_extensions_again, (), {
    var c = GL.currentContext;
    if (c) { c.initExtensionsDone = false; GL.initExtensions(c); }
});

namespace pw {

struct WebCanvasHandlers {
    static EM_BOOL Lost(int, const void*, void* user) {
        auto* c = static_cast<WebCanvas*>(user);
        c->lost_ = true;
        c->restored_ = false;
        ++c->losses_;
        pw_gl_forget_objects();
        // Saying "handled" (the browser's preventDefault) is what asks for the context back.
        return EM_TRUE;
    }
    static EM_BOOL Restored(int, const void*, void* user) {
        auto* c = static_cast<WebCanvas*>(user);
        c->lost_ = false;
        c->restored_ = true;
        emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(c->context_));
        pw_gl_enable_extensions_again();
        return EM_TRUE;
    }
};

std::pair<double, double> CanvasPageOrigin(const std::string& selector) {
    double origin[2] = {};
    pw_element_origin(selector.c_str(), origin);
    return {origin[0], origin[1]};
}

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
    std::unique_ptr<WebCanvas> c(new WebCanvas());
    c->selector_ = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // With an alpha channel the canvas's buffer is RGBA8 like the renderer's multisampled one,
    // which the resolving blit requires; every frame clears it opaque, so the page never shows through.
    attributes.alpha = true;
    attributes.depth = true;
    attributes.stencil = false;
    // The renderer multisamples its own framebuffer and resolves it into the canvas.
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL 2 on " + selector + " (error " + std::to_string(context) + ")";
        return nullptr;
    }
    c->context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    emscripten_set_webglcontextlost_callback(selector.c_str(), c.get(), EM_FALSE, &WebCanvasHandlers::Lost);
    emscripten_set_webglcontextrestored_callback(selector.c_str(), c.get(), EM_FALSE, &WebCanvasHandlers::Restored);
    c->UpdateSize();
    return c;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool WebCanvas::UpdateSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    pixelRatio_ = static_cast<float>(std::max(0.25, emscripten_get_device_pixel_ratio()));
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    return true;
}

ScreenRect WebCanvas::SafeArea() const {
    float insets[4] = {};  // top, right, bottom, left
    pw_safe_area_insets(insets);
    const float top = insets[0] * pixelRatio_, right = insets[1] * pixelRatio_;
    const float bottom = insets[2] * pixelRatio_, left = insets[3] * pixelRatio_;
    ScreenRect r;
    r.x = left;
    r.y = bottom;
    r.width = std::max(0.0f, static_cast<float>(width_) - left - right);
    r.height = std::max(0.0f, static_cast<float>(height_) - top - bottom);
    return r;
}

}  // namespace pw

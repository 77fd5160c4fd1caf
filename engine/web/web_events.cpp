// See web_events.h. Touch handlers stop the browser's default action, so a tap does not also
// arrive as a synthesized mouse click (or scroll or zoom the page).
#include "engine/web/web_events.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/runtime.h"
#include "engine/input/dom_key_code.h"
#include "engine/input/input_system.h"
#include "engine/web/web_canvas.h"

// pagehide has no emscripten binding: it is the last moment a closing or reloading tab is sure to
// give, so the page's handler pauses the game (which makes the stored state durable) there too.
EM_JS(void, pw_listen_page_hide, (), {
    window.addEventListener('pagehide', function() { Module.ccall('pw_web_page_hidden', null, [], []); });
});

extern "C" EMSCRIPTEN_KEEPALIVE void pw_web_page_hidden() {
    if (pw::WebEvents* events = pw::WebEvents::current()) events->SetPaused(true);
}

namespace pw {

// The callbacks are registered without user data, so each finds its target through current() and
// does nothing when there is none.
struct WebEventHandlers {
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void*) {
        WebEvents* w = WebEvents::current();
        if (!w) return EM_FALSE;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The list also holds fingers that merely rest on the screen; isChanged marks those
            // this event is about.
            if (!t.isChanged) continue;
            const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // One pointer at a time: a second finger, or a finger landing while the mouse
                // button is held, is not followed. A press refused because of a pause still claims
                // touchId_ until that finger lifts.
                if (w->touchId_ < 0 && !w->pointerDown_) {
                    w->touchId_ = t.identifier;
                    w->PointerDown(x, y);
                }
            } else if (t.identifier == w->touchId_) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    w->PointerMove(x, y);
                } else {
                    // Touch end and touch cancel both land here, so a cancelled touch is released
                    // too and the next finger can be taken.
                    w->touchId_ = -1;
                    w->PointerUp(x, y);
                }
            }
        }
        return EM_TRUE;
    }
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void*) {
        WebEvents* w = WebEvents::current();
        // While a finger is followed the mouse is ignored, so the two cannot mix in one press.
        if (!w || w->touchId_ >= 0) return EM_FALSE;
        // Moves and releases are followed on the whole document, in the viewport's coordinates.
        const auto [left, top] = CanvasPageOrigin(w->selector_);
        // With the canvas 200 CSS pixels from the left, clientX 250 becomes x 50. A drag beyond
        // the canvas gives negative or oversized values, which are passed on.
        const double x = static_cast<double>(e->clientX) - left, y = static_cast<double>(e->clientY) - top;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) w->PointerDown(x, y);
        else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) w->PointerMove(x, y);
        else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) w->PointerUp(x, y);
        return EM_FALSE;
    }
    static EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
        WebEvents* w = WebEvents::current();
        // A held key counts as one press; the browser's auto-repeats are dropped.
        if (!w || e->repeat) return EM_FALSE;
        w->Key(e->code);
        return EM_FALSE;
    }
    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
        if (WebEvents* w = WebEvents::current()) w->SetPaused(e->hidden != 0);
        return EM_FALSE;
    }
    static EM_BOOL Resize(int, const EmscriptenUiEvent*, void*) {
        if (WebEvents* w = WebEvents::current()) w->Resized();
        return EM_FALSE;
    }
};

WebEvents::WebEvents(Runtime& runtime, const std::string& selector, float pixelRatio, int screenHeight)
    : runtime_(runtime), selector_(selector), pixelRatio_(pixelRatio), screenHeight_(screenHeight) {
    // Set before the listeners are registered, since they reach this object only through current_.
    current_ = this;
    const char* canvas = selector_.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, &WebEventHandlers::Touch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, &WebEventHandlers::Touch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, &WebEventHandlers::Touch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, &WebEventHandlers::Touch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, &WebEventHandlers::Mouse);
    // Moves and the release are followed on the whole page: a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, &WebEventHandlers::Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, &WebEventHandlers::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &WebEventHandlers::KeyDown);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &WebEventHandlers::Visibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &WebEventHandlers::Resize);
    pw_listen_page_hide();
    // A page opened in a background tab is hidden already and sends no change event, so the state
    // is read once here.
    EmscriptenVisibilityChangeEvent v{};
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS && v.hidden) SetPaused(true);
}

WebEvents::~WebEvents() {
    // Removes every listener registered through html5.h in the program, not only those of this
    // object.
    emscripten_html5_remove_all_event_listeners();
    // A newer WebEvents may have taken over current_ and must keep it.
    if (current_ == this) current_ = nullptr;
}

// CSS y runs down from the top, the engine's y up from the bottom: with ratio 2 and screenHeight_
// 1600, CSS (100, 50) becomes (200, 1500).
void WebEvents::PointerDown(double cssX, double cssY) {
    // A press refused during a pause leaves pointerDown_ false, so its moves and release are
    // dropped as well.
    if (pointerDown_ || paused_) return;
    pointerDown_ = true;
    runtime_.Module<InputSystem>().PushPointerDown(Vec2(static_cast<float>(cssX) * pixelRatio_,
                                                        static_cast<float>(screenHeight_) - static_cast<float>(cssY) * pixelRatio_));
}

void WebEvents::PointerMove(double cssX, double cssY) {
    if (!pointerDown_) return;
    runtime_.Module<InputSystem>().PushPointerMove(Vec2(static_cast<float>(cssX) * pixelRatio_,
                                                        static_cast<float>(screenHeight_) - static_cast<float>(cssY) * pixelRatio_));
}

void WebEvents::PointerUp(double cssX, double cssY) {
    // Paused_ is not tested here: a press begun before a pause still gets its release.
    if (!pointerDown_) return;
    pointerDown_ = false;
    runtime_.Module<InputSystem>().PushPointerUp(Vec2(static_cast<float>(cssX) * pixelRatio_,
                                                      static_cast<float>(screenHeight_) - static_cast<float>(cssY) * pixelRatio_));
}

void WebEvents::Key(const std::string& code) {
    // Codes without an engine key are ignored.
    if (auto key = KeyFromDomCode(code)) runtime_.Module<InputSystem>().PushKeyDown(*key);
}

void WebEvents::SetPaused(bool paused) {
    // Visibility change and pagehide can both report the same hiding; the runtime hears of it
    // once.
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.Pause(paused);
}

}  // namespace pw

// What the browser test asks the running page (tests/web/): where a named object lies on the
// canvas, its colour, its label, whether its button takes presses; and how far the session has
// run. Read-only, and in the page's CSS pixels from the viewport's top-left corner, as a tap counts.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/web/web_session.h"
#include "engine/core/game_object.h"
#include "engine/render/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pw {
namespace {

// Drawing buffer pixels (bottom-left origin) to the page's CSS pixels (the viewport's top-left
// origin), where a test's taps and clicks land.
nlohmann::json CssPoint(const WebSession& s, Vec2 p) {
    const float ratio = s.canvas().pixelRatio();
    const auto [left, top] = CanvasPageOrigin(s.canvas().selector());
    return {{"x", left + p.x / ratio}, {"y", top + (static_cast<float>(s.canvas().height()) - p.y) / ratio}};
}

nlohmann::json ColourJson(const Vec4& c) { return nlohmann::json::array({c.x, c.y, c.z, c.w}); }

const char* Keep(const nlohmann::json& j) {
    static std::string text;
    text = j.dump();
    return text.c_str();
}

}  // namespace
}  // namespace pw

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pw_status() {
    using namespace pw;
    WebSession* s = WebSession::current();
    if (!s) return Keep({{"running", false}});
    const Renderer* r = s->renderer();
    const Runtime& rt = s->runtime();
    return Keep({{"running", true},
                 {"frames", s->framesRun()},
                 {"engineFrames", s->engineFrames()},
                 // The game's clock (unscaled), the catch-up still to run and what was let go.
                 {"gameSeconds", TicksToSeconds(rt.realtimeTicks())},
                 {"backlogSeconds", TicksToSeconds(s->clock().backlog())},
                 {"droppedSeconds", TicksToSeconds(s->clock().dropped())},
                 {"framesDrawn", rt.FindModule<RenderModule>() ? rt.FindModule<RenderModule>()->framesDrawn() : 0},
                 {"contextLost", s->canvas().contextLost()},
                 {"contextLosses", s->canvas().contextLosses()},
                 {"renderersRebuilt", s->renderersRebuilt()},
                 {"sceneScale", r ? r->settings().sceneScale : 0.0f},
                 {"sceneWidth", r ? r->stats().sceneWidth : 0},
                 {"sceneHeight", r ? r->stats().sceneHeight : 0},
                 {"paused", s->events().paused()},
                 {"width", s->canvas().width()},
                 {"height", s->canvas().height()},
                 {"pixelRatio", s->canvas().pixelRatio()}});
}

EMSCRIPTEN_KEEPALIVE const char* pw_probe(const char* name) {
    using namespace pw;
    WebSession* s = WebSession::current();
    GameObject* go = s ? s->runtime().Find(name) : nullptr;
    if (!go) return Keep({{"found", false}});
    // Shown: active, and not faded out by its canvas groups (a hidden panel is often only that).
    const float alpha = GroupStateOf(*go).alpha;
    nlohmann::json j{{"found", true}, {"active", go->activeInHierarchy()}, {"alpha", alpha},
                     {"shown", go->activeInHierarchy() && alpha > 0.0f}};
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
        Vec2 c[4];
        rt->GetScreenCorners(c);
        j["ui"] = true;
        j["center"] = CssPoint(*s, (c[0] + c[2]) * 0.5f);
        j["min"] = CssPoint(*s, c[1]);  // the top-left corner
        j["max"] = CssPoint(*s, c[3]);  // the bottom-right corner
    } else {
        j["ui"] = false;
        if (!s->renderer()) return Keep({{"found", true}, {"error", "no renderer"}});
        const Vec3 p = s->renderer()->camera().WorldToScreen(go->transform().position(), s->canvas().width(), s->canvas().height());
        j["center"] = CssPoint(*s, Vec2(p));
        j["world"] = nlohmann::json::array({go->transform().position().x, go->transform().position().y, go->transform().position().z});
    }
    if (const MeshRenderer* mr = go->GetComponent<MeshRenderer>()) j["color"] = ColourJson(mr->color);
    else if (const Graphic* g = go->GetComponent<Graphic>()) j["color"] = ColourJson(g->color());
    if (const Text* t = go->GetComponent<Text>()) j["text"] = t->displayText();
    if (const Button* b = go->GetComponent<Button>()) j["interactable"] = b->IsInteractable();
    return Keep(j);
}

// A world point on the canvas, as the last frame's camera saw it.
EMSCRIPTEN_KEEPALIVE const char* pw_project(float x, float y, float z) {
    using namespace pw;
    WebSession* s = WebSession::current();
    if (!s || !s->renderer()) return Keep(nullptr);
    const Vec3 p = s->renderer()->camera().WorldToScreen(Vec3(x, y, z), s->canvas().width(), s->canvas().height());
    return Keep(CssPoint(*s, Vec2(p)));
}

}  // extern "C"

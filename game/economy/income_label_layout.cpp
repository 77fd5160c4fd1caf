#include "game/economy/income_label_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/world_text.h"

namespace pw {

namespace {

std::optional<Vec2> ToScreen(const LabelView& view, const Vec3& world) {
    const Vec4 clip = view.viewProjection * Vec4(world, 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    return (Vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f) * view.screen;
}

// How far the box's top reaches past the bottom of the rectangles it lies under or over
// (positive: too high). A label never passes a panel: one the tweens would lift over it in a
// single step still counts as in it.
float Intrusion(const Rect& box, const std::vector<Rect>& keepClear, float gap) {
    float worst = -1e9f;
    for (const Rect& panel : keepClear) {
        if (box.min.x >= panel.max().x || box.max().x <= panel.min.x) continue;  // beside it
        worst = std::max(worst, box.max().y - (panel.min.y - gap));
    }
    return worst;
}

}  // namespace

std::optional<LabelView> LabelViewOf(const Camera& camera) {
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    LabelView view;
    view.viewProjection = CameraViewProjectionMatrix(camera, screen.x / screen.y);
    view.right = camera.transform().right();
    view.up = camera.transform().up();
    view.screen = screen;
    return view;
}

Rect LabelScreenBox(const LabelView& view, const Vec3& position, std::string_view text, float fontSize, float scale) {
    const Vec2 half = 0.5f * scale * WorldText::DrawnSizeBound(text, fontSize);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2 corner : {Vec2(-1.0f, -1.0f), Vec2(-1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(1.0f, -1.0f)}) {
        const std::optional<Vec2> p = ToScreen(view, position + view.right * (corner.x * half.x) + view.up * (corner.y * half.y));
        if (!p) return Rect{};
        lo = glm::min(lo, *p);
        hi = glm::max(hi, *p);
    }
    return Rect{lo, hi - lo};
}

bool BoxesOverlap(const Rect& a, const Rect& b) {
    if (a.size.x <= 0.0f || a.size.y <= 0.0f || b.size.x <= 0.0f || b.size.y <= 0.0f) return false;
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

float HighestClearHeight(const LabelView& view, const Vec3& position, std::string_view text, float fontSize, float scale,
                         const std::vector<Rect>& keepClear, float gap) {
    auto intrusionAt = [&](float y) {
        const Rect box = LabelScreenBox(view, Vec3(position.x, y, position.z), text, fontSize, scale);
        return box.size.x <= 0.0f ? 0.0f : Intrusion(box, keepClear, gap);
    };
    if (intrusionAt(position.y) <= 0.0f) return position.y;
    // Lower is lower on the screen for a camera looking down on the machine: halve the step
    // between a clear height and the one that intrudes.
    float clear = position.y - 1.0f;
    for (int i = 0; i < 8 && intrusionAt(clear) > 0.0f; ++i) clear -= 2.0f * (position.y - clear);
    float high = position.y;
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (clear + high);
        (intrusionAt(mid) > 0.0f ? high : clear) = mid;
    }
    return clear;
}

}  // namespace pw

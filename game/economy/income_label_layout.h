// Where the floating income labels show on the screen, worked out as the renderer draws them
// (the camera's view and projection, a label's camera-facing box), so that the money manager can
// keep them readable when pops come thick and fast: boxes to tell overlaps by, and how far a
// label may rise before it would reach a panel of the heads-up display.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_layout.h"

namespace pw {

// The camera as the renderer draws with it, on the current screen.
struct LabelView {
    Mat4 viewProjection{1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec2 screen{0.0f};  // pixels
};
// Nothing on a screen of no size.
std::optional<LabelView> LabelViewOf(const Camera& camera);

// The screen box (pixels from the bottom-left) a label of `text` at `fontSize` (times `scale`)
// centred on `position` is drawn inside; empty (zero size) when it lies behind the camera.
Rect LabelScreenBox(const LabelView& view, const Vec3& position, std::string_view text, float fontSize, float scale = 1.0f);

bool BoxesOverlap(const Rect& a, const Rect& b);

// The world height, at most `position.y`, at which the label's box keeps `gap` pixels below
// the bottom of every one of `keepClear` (screen rectangles) that it shares a column of the
// screen with: `position.y` itself when it is clear already.
float HighestClearHeight(const LabelView& view, const Vec3& position, std::string_view text, float fontSize, float scale,
                         const std::vector<Rect>& keepClear, float gap);

}  // namespace pw

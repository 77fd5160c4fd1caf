// See image_drawer.h.
#include "engine/render/drawers/image_drawer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pw {

namespace {
// Keeps the part of the quad from its left (or bottom) edge up to `f` of its width (height).
void Cut(SpriteQuad& q, float f, bool horizontal) {
    // A fraction above 1 must not stretch the quad past its own rectangle.
    f = std::clamp(f, 0.0f, 1.0f);
    if (horizontal) {
        // Corners run bottom left, top left, top right, bottom right, so a horizontal cut slides 2
        // and 3 towards 1 and 0. With the left edge at x 100 and the right at 300, an f of 0.25
        // leaves the right edge at 150. Moving along the edges keeps a rotated quad in shape.
        q.corners[2] = q.corners[1] + (q.corners[2] - q.corners[1]) * f;
        q.corners[3] = q.corners[0] + (q.corners[3] - q.corners[0]) * f;
        q.halfSize.x *= f;
    } else {
        q.corners[1] = q.corners[0] + (q.corners[1] - q.corners[0]) * f;
        q.corners[2] = q.corners[3] + (q.corners[2] - q.corners[3]) * f;
        q.halfSize.y *= f;
    }
}
}  // namespace

void ImageDrawer::Draw(const Graphic& graphic, UiDrawContext& context) {
    const auto& image = static_cast<const Image&>(graphic);
    const Vec4 color = context.ColorOf(image);
    if (color.w <= 0.0f) return;
    SpriteQuad q = context.QuadOf(*image.rectTransform());
    q.color = color;
    q.clip = context.ClipOf(image.gameObject());
    const float shortSide = std::min(q.halfSize.x, q.halfSize.y);
    if (image.sprite.empty()) {
        q.cornerRadius = 0.0f;
    } else if (image.sprite == "circle" || image.sprite == "knob" || image.sprite == "dot") {
        q.cornerRadius = shortSide;
    } else {
        // Half sizes of 100 and 40 give a radius of 18; the cap of 28 takes over once the short
        // half side passes about 62.
        q.cornerRadius = std::min(0.45f * shortSide, 28.0f);
    }
    if (auto it = context.lists.fills.find(image.rectTransform()); it != context.lists.fills.end()) {
        if (it->second <= 0.0f) return;
        Cut(q, it->second, true);
    }
    // This cut applies on top of the slider's: a horizontal fill of 0.5 on a slider at 0.5 leaves
    // a quarter of the width.
    if (image.fillAmount() < 1.0f) {
        if (image.fillAmount() <= 0.0f) return;
        switch (image.fillMethod) {
            case FillMethod::Horizontal: Cut(q, image.fillAmount(), true); break;
            case FillMethod::Vertical: Cut(q, image.fillAmount(), false); break;
            case FillMethod::Radial360: q.radialFill = image.fillAmount(); break;
        }
    }
    context.batch.Add(q);
}

}  // namespace pw

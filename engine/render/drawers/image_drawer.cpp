// See image_drawer.h.
#include "engine/render/drawers/image_drawer.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace pw {

namespace {
// Keeps the part of the quad from its left (or bottom) edge up to `f` of its width (height).
void Cut(SpriteQuad& q, float f, bool horizontal) {
    // A share outside 0 to 1 would push the moving edge beyond the quad or flip it over the fixed
    // one.
    f = std::clamp(f, 0.0f, 1.0f);
    if (horizontal) {
        // Corners run bottom left, top left, top right, bottom right. Sliding 2 and 3 along their
        // own edges keeps the cut right on a rotated quad: at f 0.25 a quad 200 pixels wide keeps
        // 50, and its half width goes from 100 to 25.
        q.corners[2] = q.corners[1] + (q.corners[2] - q.corners[1]) * f;
        q.corners[3] = q.corners[0] + (q.corners[3] - q.corners[0]) * f;
        q.halfSize.x *= f;
    } else {
        q.corners[1] = q.corners[0] + (q.corners[1] - q.corners[0]) * f;
        q.corners[2] = q.corners[3] + (q.corners[2] - q.corners[3]) * f;
        q.halfSize.y *= f;
    }
}
// A check mark over the quad, as two round-ended strokes meeting at its foot; the quad turns and
// scales with its rectangle (a seal that spins into a tick).
void AddTick(const SpriteQuad& box, SpriteBatch& batch) {
    const Vec3 centre = 0.5f * (box.corners[0] + box.corners[2]);
    const Vec3 x = 0.5f * (box.corners[3] - box.corners[0]), y = 0.5f * (box.corners[1] - box.corners[0]);
    // Maps -1..1 across the box to a point on it, with (0, 0) at the centre.
    auto at = [&](float u, float v) { return centre + x * u + y * v; };
    // Taken from the shorter half side, so a 100 x 100 box gets strokes 15 pixels thick; a
    // collapsed box gets none.
    const float halfWidth = 0.15f * std::min(glm::length(x), glm::length(y));
    if (halfWidth <= 0.0f) return;
    const Vec3 foot = at(-0.2f, -0.5f);
    for (const auto& [from, to] : {std::pair{at(-0.64f, 0.02f), foot}, std::pair{foot, at(0.68f, 0.56f)}}) {
        const Vec3 d = to - from;
        const float length = glm::length(d);
        if (length <= 0.0f) continue;
        // `across` is `along` after a quarter turn. Pushing both ends out by half the thickness
        // leaves room for the round caps, so the two strokes overlap at the foot.
        const Vec3 along = d / length * halfWidth, across = Vec3(-d.y, d.x, 0.0f) / length * halfWidth;
        SpriteQuad stroke = box;
        stroke.corners[0] = from - along - across;
        stroke.corners[1] = from - along + across;
        stroke.corners[2] = to + along + across;
        stroke.corners[3] = to + along - across;
        stroke.halfSize = Vec2(0.5f * length + halfWidth, halfWidth);
        stroke.cornerRadius = halfWidth;
        stroke.radialFill = 1.0f;
        batch.Add(stroke);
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
    // The tick leaves before the fill steps below, so neither a slider's value nor the fill amount
    // cuts it.
    if (image.sprite == "tick") {
        AddTick(q, context.batch);
        return;
    }
    if (image.sprite.empty()) {
        q.cornerRadius = 0.0f;
    } else if (image.sprite == "circle" || image.sprite == "knob" || image.sprite == "dot") {
        q.cornerRadius = shortSide;
    } else {
        // A half side of 20 gives a radius of 9; from about 62 upwards the cap of 28 holds.
        q.cornerRadius = std::min(0.45f * shortSide, 28.0f);
    }
    // The two cuts multiply: a slider at 0.5 with a horizontal fill amount of 0.5 leaves a quarter
    // of the width.
    if (auto it = context.lists.fills.find(image.rectTransform()); it != context.lists.fills.end()) {
        if (it->second <= 0.0f) return;
        Cut(q, it->second, true);
    }
    if (image.fillAmount() < 1.0f) {
        if (image.fillAmount() <= 0.0f) return;
        switch (image.fillMethod) {
            case FillMethod::Horizontal: Cut(q, image.fillAmount(), true); break;
            case FillMethod::Vertical: Cut(q, image.fillAmount(), false); break;
            // A radial fill keeps the whole quad and passes its share on to the batch.
            case FillMethod::Radial360: q.radialFill = image.fillAmount(); break;
        }
    }
    context.batch.Add(q);
}

}  // namespace pw

// See text_drawer.h.
#include "engine/render/drawers/text_drawer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/text_cache.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pw {

void TextDrawer::Draw(const Graphic& graphic, UiDrawContext& context) {
    const auto& label = static_cast<const Text&>(graphic);
    const Vec4 color = context.ColorOf(label);
    if (color.w <= 0.0f || label.displayText().empty()) return;
    const RectTransform& rt = *label.rectTransform();
    Vec2 c[4];
    rt.GetScreenCorners(c);
    const Vec2 xAxis = c[3] - c[0], yAxis = c[1] - c[0];
    const float widthPx = glm::length(xAxis), heightPx = glm::length(yAxis);
    const Rect local = rt.rect();
    if (widthPx <= 0.0f || heightPx <= 0.0f || local.size.x <= 0.0f) return;
    // Screen pixels per local unit: a rectangle 300 units wide shown over 450 pixels gives 1.5, so
    // a font size of 20 is rasterised at 30 pixels instead of being stretched.
    const float pixelsPerUnit = widthPx / local.size.x;
    const int pixelSize = static_cast<int>(std::lround(label.shownFontSize() * pixelsPerUnit));
    // Zero turns wrapping off; otherwise the limit is in screen pixels, the same unit as the
    // glyphs.
    const int wrap = label.wrap ? static_cast<int>(widthPx) : 0;
    const std::vector<TextColourRun>& colours = label.colours();
    const TextTexture& tex =
        context.text.Get(label.displayText(), pixelSize, wrap, label.alignH, 0, colours.empty() ? nullptr : &colours);
    if (!tex.texture) return;
    // Unit vectors along the rectangle's own edges, so the pixel offsets below also hold on a
    // rotated label.
    const Vec2 ux = xAxis / widthPx, uy = yAxis / heightPx;
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    // The texture is as wide as its longest line, not as the rectangle, so it is placed here: 60
    // pixels of text centred in 100 start at 20. Text that is too wide gives a negative offset and
    // hangs over the edge.
    const float ox = label.alignH == TextAlignH::Left ? 0.0f : label.alignH == TextAlignH::Center ? 0.5f * (widthPx - w) : widthPx - w;
    const float oy = label.alignV == TextAlignV::Bottom ? 0.0f : label.alignV == TextAlignV::Middle ? 0.5f * (heightPx - h) : heightPx - h;
    // Whole pixels keep the glyphs sharp on an unrotated label.
    const Vec2 origin = glm::round(c[0] + ux * ox + uy * oy);
    SpriteQuad q;
    q.corners[0] = Vec3(origin, 0.0f);
    q.corners[1] = Vec3(origin + uy * h, 0.0f);
    q.corners[2] = Vec3(origin + ux * w + uy * h, 0.0f);
    q.corners[3] = Vec3(origin + ux * w, 0.0f);
    // Image rows run from the top down while corner 0 is the bottom left, hence the swapped v.
    q.uvMin = Vec2(0.0f, 1.0f);
    q.uvMax = Vec2(1.0f, 0.0f);
    q.halfSize = Vec2(0.5f * w, 0.5f * h);
    q.edge = 0.0f;
    q.color = color;
    q.texture = tex.texture;
    q.clip = context.ClipOf(label.gameObject());
    context.batch.Add(q);
}

}  // namespace pw

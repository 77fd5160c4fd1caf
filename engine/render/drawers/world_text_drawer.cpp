// See world_text_drawer.h.
#include "engine/render/drawers/world_text_drawer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/text_cache.h"
#include "engine/ui/world_text.h"

namespace pw {

void WorldTextDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& label = static_cast<const WorldText&>(component);
    if (label.color().w <= 0.0f) return;
    const TextTexture& tex = context.text.Get(label.text(), kPixelSize, 0, TextAlignH::Center);
    if (!tex.texture) return;
    const float scale = std::abs(label.transform().lossyScale().y);
    // A line of DejaVu at N pixels is about 1.17 N high.
    const float unitsPerPixel = label.fontSize * scale / (WorldText::kLineEms * kPixelSize);
    SpriteQuad q;
    q.uvMin = Vec2(0.0f, 1.0f);  // text rows run top down
    q.uvMax = Vec2(1.0f, 0.0f);
    q.halfSize = Vec2(1.0f);
    q.edge = 0.0f;
    // A dark rim under the letters keeps the label readable over any part of the machine.
    const TextTexture& rim = context.text.Get(label.text(), kPixelSize, 0, TextAlignH::Center, kOutline);
    if (rim.texture) {
        q.texture = rim.texture;
        q.color = Vec4(0.12f, 0.07f, 0.05f, 0.85f * label.color().w);
        context.AddBillboard(label.transform().position(),
                             Vec2(0.5f * static_cast<float>(rim.width), 0.5f * static_cast<float>(rim.height)) * unitsPerPixel, q);
    }
    const TextTexture& fill = context.text.Get(label.text(), kPixelSize, 0, TextAlignH::Center);
    q.texture = fill.texture;
    q.color = label.color();
    context.AddBillboard(label.transform().position(),
                         Vec2(0.5f * static_cast<float>(fill.width), 0.5f * static_cast<float>(fill.height)) * unitsPerPixel, q);
}

}  // namespace pw

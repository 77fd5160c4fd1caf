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
    const float unitsPerPixel = label.fontSize * scale / (1.17f * kPixelSize);
    SpriteQuad q;
    q.texture = tex.texture;
    q.uvMin = Vec2(0.0f, 1.0f);  // text rows run top down
    q.uvMax = Vec2(1.0f, 0.0f);
    q.color = label.color();
    q.halfSize = Vec2(1.0f);
    q.edge = 0.0f;
    context.AddBillboard(label.transform().position(),
                         Vec2(0.5f * static_cast<float>(tex.width), 0.5f * static_cast<float>(tex.height)) * unitsPerPixel, q);
}

}  // namespace pw

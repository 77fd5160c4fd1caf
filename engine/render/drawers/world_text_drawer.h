// Draws WorldText as a camera-facing label centred on its object, fontSize world units per line.
#pragma once

#include "engine/render/drawer.h"
#include "engine/ui/world_text.h"

namespace pw {

class WorldTextDrawer final : public SceneDrawer {
public:
    static constexpr int kPixelSize = 64;  // the texture's font size; the label is scaled from it
    // Pixels of the dark rim at that size.
    static constexpr int kOutline = static_cast<int>(WorldText::kRimEms * static_cast<float>(kPixelSize) + 0.5f);
    void Collect(const Component& component, DrawContext& context) override;
};

}  // namespace pw

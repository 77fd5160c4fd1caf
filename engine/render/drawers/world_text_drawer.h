// Draws WorldText as a camera-facing label centred on its object, fontSize world units per line.
#pragma once

#include "engine/render/drawer.h"

namespace pw {

class WorldTextDrawer final : public SceneDrawer {
public:
    static constexpr int kPixelSize = 64;  // the texture's font size; the label is scaled from it
    static constexpr int kOutline = 5;     // pixels of the dark rim at that size
    void Collect(const Component& component, DrawContext& context) override;
};

}  // namespace pw

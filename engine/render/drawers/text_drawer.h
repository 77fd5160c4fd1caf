// Draws a UI Text label with the real font: its shown text (mark-up removed, its colours kept), at its font size in
// canvas units, wrapped at its rectangle's width when it wraps, aligned inside the rectangle.
#pragma once

#include "engine/render/drawer.h"

namespace pw {

class TextDrawer final : public GraphicDrawer {
public:
    void Draw(const Graphic& graphic, UiDrawContext& context) override;
};

}  // namespace pw

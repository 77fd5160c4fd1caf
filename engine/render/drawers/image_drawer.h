// Draws a UI Image: a rectangle in its colour, shaped by its sprite name (none: square corners;
// "circle", "knob" or "dot": round; "tick": a check mark of two round-ended strokes across the
// rectangle; any other name: rounded corners), cut by its fill amount and, when it is a slider's
// fill rectangle, by the slider's value.
#pragma once

#include "engine/render/drawer.h"

namespace pw {

class ImageDrawer final : public GraphicDrawer {
public:
    void Draw(const Graphic& graphic, UiDrawContext& context) override;
};

}  // namespace pw

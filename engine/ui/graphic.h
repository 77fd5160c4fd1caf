// Base of the UI elements that are drawn (images, text): a colour and whether taps may land on
// them. The renderer multiplies the colour by the alpha of the enclosing canvas groups.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pw {

class RectTransform;

class Graphic : public Component {
public:
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& c) { color_ = c; }

    // Pointer routing considers only graphics that are raycast targets.
    bool raycastTarget = true;

    // The rectangle on the same object (null when it has none: the graphic is then neither drawn
    // nor hit).
    RectTransform* rectTransform() const;

    void DescribeFields(FieldWriter& out) const override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace pw

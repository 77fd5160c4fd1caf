// A UI image: a sprite by name, tinted by its colour, optionally drawn only in part (fill amount,
// for countdown rings and bars).
#pragma once

#include <string>

#include "engine/core/field_writer.h"
#include "engine/ui/graphic.h"

namespace pw {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;  // empty: a plain rectangle of the colour
    FillMethod fillMethod = FillMethod::Radial360;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float f);  // clamped to [0, 1]

    void DescribeFields(FieldWriter& out) const override {
        Graphic::DescribeFields(out);
        out.Field("sprite", sprite);
        out.Field("fillMethod", fillMethod);
        out.Field("fillAmount", fillAmount_);
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace pw

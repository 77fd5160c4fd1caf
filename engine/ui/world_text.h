// A text label placed in the 3D world by its Transform (floating income labels and the like),
// drawn facing the camera. Not part of any canvas and never hit by taps.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/math.h"

namespace pw {

class WorldText final : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string t) : text_(std::move(t)) {}

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& c) { color_ = c; }

    float fontSize = 1.0f;  // height of a line in world units

    void DescribeFields(FieldWriter& out) const override {
        out.Field("text", text_);
        out.Field("color", color_);
        out.Field("fontSize", fontSize);
    }

private:
    std::string text_;
    Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace pw

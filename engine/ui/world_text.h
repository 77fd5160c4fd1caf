// A text label placed in the 3D world by its Transform (floating income labels and the like),
// drawn facing the camera. Not part of any canvas and never hit by taps.
#pragma once

#include <string>
#include <string_view>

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

    // The drawn label's measures, in ems of the font it is drawn with (one line is kLineEms ems
    // high, so an em is fontSize / kLineEms world units): the dark rim round the letters, and an
    // advance no character of a number label ("+", digits, ".", "E", "-", "NaN") goes past.
    static constexpr float kLineEms = 1.17f;
    static constexpr float kRimEms = 5.0f / 64.0f;
    static constexpr float kWidestEms = 0.85f;
    // A box the label as drawn (rim included) always fits in, world units at scale 1: a layout
    // that keeps labels apart can rely on it without the font.
    static Vec2 DrawnSizeBound(std::string_view text, float fontSize) {
        float characters = 0.0f;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0.0f : 1.0f;
        const float em = fontSize / kLineEms;
        // The drawn line is a whole number of pixels: a thirtieth of an em over covers the rounding.
        return Vec2((characters * kWidestEms + 2.0f * kRimEms) * em, (kLineEms + 2.0f * kRimEms + 1.0f / 30.0f) * em);
    }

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

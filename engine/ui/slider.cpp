// Slider value clamping; see slider.h.
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/field_writer.h"

namespace pw {

namespace {
// Reading, writing and normalized access all go through one clamp that first puts its bounds in
// order, because std::clamp requires the low bound not to exceed the high one. With a range of 10
// to 0, a value of 12 still becomes 10.
float Clamp(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }
}  // namespace

float Slider::value() const { return Clamp(value_, minValue, maxValue); }

void Slider::set_value(float v) {
    // This is the clamped reading, not the stored field: with 8 stored and the range cut to 0..5,
    // setting 5 stores 5 but raises nothing.
    const float before = value();
    value_ = Clamp(v, minValue, maxValue);
    if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // A backwards range works too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::set_normalizedValue(float n) { set_value(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::DescribeFields(FieldWriter& out) const {
    out.Field("value", value());
    out.Field("minValue", minValue);
    out.Field("maxValue", maxValue);
    out.Field("interactable", interactable);
    out.Field("fillRect", fillRect);
    out.Field("onValueChanged", onValueChanged);
}

}  // namespace pw

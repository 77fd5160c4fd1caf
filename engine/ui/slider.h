// A UI slider: a value between minValue and maxValue (a progress bar when not interactable). The
// renderer draws the fill rectangle up to the normalized value.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"

namespace pw {

class RectTransform;

class Slider final : public Component {
public:
    Slider() = default;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Ref<RectTransform> fillRect;

    // The value is kept inside [minValue, maxValue] (a range given backwards is read the right
    // way round); reading clamps too, so a later change of the range applies at once.
    float value() const;
    void set_value(float v);  // raises onValueChanged when the clamped value changes
    float normalizedValue() const;  // 0 at minValue, 1 at maxValue; 0 for an empty range
    void set_normalizedValue(float n);

    ResponseList<float> onValueChanged;

    void DescribeFields(FieldWriter& out) const override;

private:
    float value_ = 0.0f;
};

}  // namespace pw

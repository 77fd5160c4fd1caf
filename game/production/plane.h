// The hot plate's turn: a quarter of the rod's speed, in degrees per frame.
#pragma once

#include "engine/core/component.h"

namespace pw {

class Plane : public Component {
public:
    float RotSpeedPlane = 0.0f;  // degrees per frame, recomputed every frame
    void Update() override;

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

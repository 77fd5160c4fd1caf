// The camera the renderer draws the scene from: its position and rotation are its Transform's;
// it looks along the Transform's forward (+z), y up. Data only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/math.h"

namespace pw {

class Camera final : public Component {
public:
    Camera() = default;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    void DescribeFields(FieldWriter& out) const override {
        out.Field("fieldOfView", fieldOfView);
        out.Field("nearClipPlane", nearClipPlane);
        out.Field("farClipPlane", farClipPlane);
        out.Field("backgroundColor", backgroundColor);
    }
};

}  // namespace pw

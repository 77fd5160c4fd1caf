// The camera the renderer draws the scene from: its position and rotation are its Transform's;
// it looks along the Transform's forward (+z), y up. Data, and the view and projection the
// renderer draws with (also what a test projects the scene through).
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/math.h"

namespace pw {

class Camera final : public Component {
public:
    Camera() = default;

    float fieldOfView = 60.0f;  // vertical, degrees (at framedAspect and wider)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Width over height below which the view is framed by its width: a taller screen keeps the
    // horizontal field of view it has at this aspect and sees more above and below, instead of
    // losing the scene's sides. 0 keeps the vertical field of view at every aspect.
    float framedAspect = 0.0f;

    // The vertical field of view, in degrees, the camera draws with on a screen of this aspect.
    float VerticalFieldOfView(float aspect) const;

    void DescribeFields(FieldWriter& out) const override {
        out.Field("fieldOfView", fieldOfView);
        out.Field("nearClipPlane", nearClipPlane);
        out.Field("farClipPlane", farClipPlane);
        out.Field("backgroundColor", backgroundColor);
        out.Field("framedAspect", framedAspect);
    }
};

// The scene is left-handed (x right, y up, z forward); GL's eye space looks down -z.
Mat4 CameraViewMatrix(const Vec3& position, const Quat& rotation);
Mat4 CameraViewMatrix(const Camera& camera);
// GL clip space of the camera on a screen of this aspect (width over height).
Mat4 CameraProjectionMatrix(const Camera& camera, float aspect);
Mat4 CameraViewProjectionMatrix(const Camera& camera, float aspect);

}  // namespace pw

// View and projection of a camera; see camera.h.
#include "engine/ui/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace pw {

// Turns a camera's transform and lens fields into matrices. The field of view is first widened for
// narrow screens, then feeds the projection, which is multiplied onto the view.
float Camera::VerticalFieldOfView(float aspect) const {
    if (framedAspect <= 0.0f || aspect <= 0.0f || aspect >= framedAspect) return fieldOfView;
    // Half the framed width at distance 1 is held fixed: 60 degrees framed at 0.5 gives 0.289, so
    // aspect 0.25 yields about 98 degrees.
    const float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f) * framedAspect;
    return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

Mat4 CameraViewMatrix(const Vec3& position, const Quat& rotation) {
    const Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    // The z flip comes after the inverse: a point 5 ahead becomes -5.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 CameraViewMatrix(const Camera& camera) { return CameraViewMatrix(camera.transform().position(), camera.transform().rotation()); }

Mat4 CameraProjectionMatrix(const Camera& camera, float aspect) {
    return glm::perspective(glm::radians(camera.VerticalFieldOfView(aspect)), aspect, camera.nearClipPlane,
                            camera.farClipPlane);
}

Mat4 CameraViewProjectionMatrix(const Camera& camera, float aspect) { return CameraProjectionMatrix(camera, aspect) * CameraViewMatrix(camera); }

}  // namespace pw

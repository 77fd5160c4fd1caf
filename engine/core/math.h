// Vector and rotation types of the engine (GLM), and the few conversions game code needs.
// Rotations are unit quaternions; Euler angles are in degrees, applied Z, then X, then Y
// (roll, pitch, yaw), the convention of a Y-up left-to-right scene editor.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler degrees: first Z, then X, then Y.
Quat EulerToQuat(const Vec3& degrees);
// Euler degrees in [0, 360) of a rotation, inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& q);

}  // namespace pw

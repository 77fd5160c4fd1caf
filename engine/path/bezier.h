// One cubic Bezier segment: its point and derivatives at a parameter u in [0, 1]. The building
// block of BezierPath, kept apart so that the arithmetic is easy to check on its own.
#pragma once

#include "engine/core/math.h"

namespace pw::bezier {

inline Vec3 Point(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    const float v = 1.0f - u;
    const float a = v * v * v;
    const float b = 3.0f * v * v * u;
    const float c = 3.0f * v * u * u;
    const float d = u * u * u;
    return a * p0 + b * p1 + c * p2 + d * p3;
}

inline Vec3 Derivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    const float v = 1.0f - u;
    return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

inline Vec3 SecondDerivative(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    return 6.0f * (1.0f - u) * (p2 - 2.0f * p1 + p0) + 6.0f * u * (p3 - 2.0f * p2 + p1);
}

}  // namespace pw::bezier

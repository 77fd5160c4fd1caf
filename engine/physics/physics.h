// Static shorthands for the running world's project settings, for content and game code.
#pragma once

#include "engine/core/math.h"

namespace pw {

struct Physics {
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static Vec3 gravity();
    static void set_gravity(const Vec3& g);
};

}  // namespace pw

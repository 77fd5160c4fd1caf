// Closed-form contact routines for a sphere against a box and against a cylinder. Bullet's stock
// pairing sends both through the general convex routine (GJK, and EPA when penetrating), which
// dominates the step when hundreds of small spheres rest on a plate and lean on walls. Each
// routine yields one contact point a step, the way Bullet's own sphere-sphere routine does, and
// keeps its manifold so the solver can warm-start.
#pragma once

#include "engine/physics/detail/bullet.h"

namespace pw::detail {

// Registers the routines on a dispatcher (both argument orders).
void RegisterSpherePairAlgorithms(btCollisionDispatcher& dispatcher);

}  // namespace pw::detail

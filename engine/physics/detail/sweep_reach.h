// Which bodies a swept (continuous) test can hit. Bullet's swept test moves a sphere along a fast
// body's predicted path and runs an iterative time-of-impact search against every body whose
// broadphase box the path crosses; the search reports a hit only where the moving sphere comes
// within 0.001 of the other body's shape, and the world keeps a hit only where the motion runs
// into the surface by more than its allowed penetration. Each search costs several closest-point
// solves, and in a heap of corn most of the bodies it is run against lie further than that from
// the whole path, or beside it, so the pair filter asks this first and leaves those out: no kept
// hit is lost, no result changes.
#pragma once

#include "engine/physics/detail/bullet.h"

namespace pw::detail {

// Whether a sphere of `sweptRadius` moving from `from` to `to` can hit `candidate` as it is posed
// now with a hit the world keeps (`allowedPenetration` being the world's allowance for swept
// tests). False only when it provably cannot: a sphere is measured exactly, a box by its own
// faces, a cylinder by its box and, over a cap, by the cap, each child of a compound on its own,
// any other shape by its box (which holds the shape and its margin), each in its own frame.
bool SweepCanReach(const btCollisionObject& candidate, const btVector3& from, const btVector3& to, btScalar sweptRadius,
                   btScalar allowedPenetration);

}  // namespace pw::detail

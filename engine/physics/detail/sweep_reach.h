// Which bodies a swept (continuous) test can hit. Bullet's swept test moves a sphere along a fast
// body's predicted path and runs an iterative time-of-impact search against every body whose
// broadphase box the path crosses; the search reports a hit only where the moving sphere comes
// within 0.001 of the other body's shape. Each search costs several closest-point solves, and in
// a heap of corn most of the bodies it is run against lie further than that from the whole path,
// so the pair filter asks this first and leaves those out: no hit is lost, no result changes.
#pragma once

#include "engine/physics/detail/bullet.h"

namespace pw::detail {

// Whether a sphere of `sweptRadius` moving from `from` to `to` can come within hitting distance of
// `candidate` as it is posed now, and the search would report it. False only when it provably
// cannot: a sphere is measured exactly (and one the motion leaves behind from the start is never
// reported, however near), a compound by the box of each child, any other shape by its own box
// (which holds the shape and its margin), each in the candidate's own frame.
bool SweepCanReach(const btCollisionObject& candidate, const btVector3& from, const btVector3& to, btScalar sweptRadius);

}  // namespace pw::detail

// See sweep_reach.h.
#include "engine/physics/detail/sweep_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pw::detail {
namespace {

// Beyond the two shapes' surfaces: the search's own "close enough" (0.001) and as much again for
// the rounding of our arithmetic against Bullet's (on a stage tens of metres wide, positions
// differ in their last bits, 1e-5 at most). The closest-point solve never reports two shapes
// nearer than they are: its distance is that of a point of their difference, the closest one
// found, so a sphere further than this from the shape along the whole path is never hit.
constexpr btScalar kReachSlack = 0.002f;

// How far a computed normal may lean from the one Bullet reports, as a share of the motion's
// length, plus rounding. The closest-point solve stops within a relative 1e-6 of the squared
// distance, which leaves its normal within 1.5e-3 of the true one; ours is exact up to rounding.
constexpr btScalar kNormalLean = 0.005f;
constexpr btScalar kNormalSlack = 0.0005f;
// Half the thinnest box core whose corners the closest-point solve tells apart (see BoxCanBeHit).
constexpr btScalar kThinnestCoreHalf = 0.006f;
// A cylinder's caps are judged (see CylinderCanBeHit) only where they are this wide, and a path
// only this far inside the rim: the solve takes rim points nearer than 0.01 for one.
constexpr btScalar kSmallestCapRadius = 0.1f;
constexpr btScalar kRimClearance = 0.02f;

// Bullet's swept tests keep a hit only where the motion runs into the surface (along the hit's
// normal) by more than the allowed penetration; a hit any less head-on is thrown away. The
// motion's run into the surface, as the distance along the path falls, only grows less steep
// (the distance to a convex shape is convex along a line), so a normal that is already too
// shallow for a hit to be kept where the path first comes near stays too shallow at any hit.
bool TooShallowToKeep(const btVector3& outward, const btVector3& motion, btScalar allowedPenetration) {
    const btScalar length2 = outward.length2();
    if (length2 < btScalar(1e-6)) return false;  // the shapes' cores overlap: its normal is another solve's
    const btScalar keptBelow = -allowedPenetration + kNormalLean * motion.length() + kNormalSlack;
    return outward.dot(motion) >= keptBelow * std::sqrt(length2);
}

// Whether the segment a..b passes within `grow` of the box lo..hi (all in the box's frame): the
// segment against the box grown by `grow` on each side, which holds every point that near.
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& lo, const btVector3& hi, btScalar grow) {
    const btVector3 d = b - a;
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar low = lo[i] - grow, high = hi[i] + grow;
        if (d[i] == 0) {
            if (a[i] < low || a[i] > high) return false;
            continue;
        }
        const btScalar inverse = 1 / d[i];
        btScalar t0 = (low - a[i]) * inverse, t1 = (high - a[i]) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        enter = t0 > enter ? t0 : enter;
        leave = t1 < leave ? t1 : leave;
        if (enter > leave) return false;
    }
    return true;
}

// Whether the segment a..b (in the shape's frame) passes within `grow` of the shape's local box,
// which holds the shape and its margin: the first test of every shape but the sphere.
bool SegmentMeetsLocalBox(const btCollisionShape& shape, const btVector3& a, const btVector3& b, btScalar grow) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    return SegmentMeetsBox(a, b, lo, hi, grow);
}

// A sphere of centre `centre` against a path from `from` along `motion`; `reach` is the two radii
// and the slack. The normal of two spheres runs along their centres, so it is measured where the
// path first comes within reach (at the start, if it starts there).
bool SphereCanBeHit(const btVector3& from, const btVector3& motion, const btVector3& centre, btScalar reach,
                    btScalar allowedPenetration) {
    const btVector3 start = from - centre;
    const btScalar length2 = motion.length2();
    btScalar t = length2 > 0 ? -start.dot(motion) / length2 : btScalar(0);
    t = t < 0 ? btScalar(0) : t > 1 ? btScalar(1) : t;
    if ((start + motion * t).length2() > reach * reach) return false;
    btScalar enter = 0;
    const btScalar beyond = start.length2() - reach * reach;
    if (beyond > 0) {
        const btScalar along = start.dot(motion);
        enter = (-along - std::sqrt(std::max(btScalar(0), along * along - length2 * beyond))) / length2;
    }
    return !TooShallowToKeep(start + motion * enter, motion, allowedPenetration);
}

// A box against a path from `a` to `b` in the box's frame. The normal is measured at the start,
// from the nearest point of the box's core (the box less its margin, which the closest-point
// solve works on); the run into the surface is steepest there. The solve finds the core's corners
// exactly, but takes two corners nearer than 0.01 for one and may then stop on the wrong face,
// so the normal of a core thinner than that is not relied on.
bool BoxCanBeHit(const btBoxShape& box, const btVector3& a, const btVector3& b, btScalar grow, btScalar allowedPenetration) {
    if (!SegmentMeetsLocalBox(box, a, b, grow)) return false;
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    if (core[core.minAxis()] < kThinnestCoreHalf) return true;
    btVector3 nearest = a;
    nearest.setMax(-core);
    nearest.setMin(core);
    return !TooShallowToKeep(a - nearest, b - a, allowedPenetration);
}

// A cylinder against a path from `a` to `b` in its frame. Only a path that stays over one of its
// flat caps, clear of the rim, is judged by its normal: the nearest point of the core (the
// cylinder less its margin) is then on that cap all along, and the closest-point solve, whose
// supports on a cylinder are points of its rims, spans the cap with them and gives its axis
// exactly. Near the rim or the side, the solve's normal on the curve is not exact enough to rely
// on, and only the box rule holds.
bool CylinderCanBeHit(const btCylinderShape& cylinder, const btVector3& a, const btVector3& b, btScalar grow,
                      btScalar allowedPenetration) {
    if (!SegmentMeetsLocalBox(cylinder, a, b, grow)) return false;
    const int up = cylinder.getUpAxis();
    const btVector3& core = cylinder.getHalfExtentsWithoutMargin();
    const btScalar radius = core[up == 0 ? 1 : 0], halfHeight = core[up];
    if (radius < kSmallestCapRadius) return true;
    const btScalar clear = radius - kRimClearance;
    auto overCap = [&](const btVector3& p, btScalar side) {
        btVector3 radial = p;
        radial[up] = 0;
        return p[up] * side > halfHeight && radial.length2() <= clear * clear;
    };
    for (const btScalar side : {btScalar(1), btScalar(-1)}) {
        if (!overCap(a, side) || !overCap(b, side)) continue;
        btVector3 outward(0, 0, 0);
        outward[up] = side;
        return !TooShallowToKeep(outward, b - a, allowedPenetration);
    }
    return true;
}

bool ShapeCanBeHit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                   btScalar sweptRadius, btScalar allowedPenetration) {
    const btScalar grow = sweptRadius + kReachSlack;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return SphereCanBeHit(from, to - from, pose.getOrigin(), grow + static_cast<const btSphereShape&>(shape).getRadius(),
                                  allowedPenetration);
        case BOX_SHAPE_PROXYTYPE:
            return BoxCanBeHit(static_cast<const btBoxShape&>(shape), pose.invXform(from), pose.invXform(to), grow,
                               allowedPenetration);
        case CYLINDER_SHAPE_PROXYTYPE:
            return CylinderCanBeHit(static_cast<const btCylinderShape&>(shape), pose.invXform(from), pose.invXform(to),
                                    grow, allowedPenetration);
        default:
            return SegmentMeetsLocalBox(shape, pose.invXform(from), pose.invXform(to), grow);
    }
}

}  // namespace

bool SweepCanReach(const btCollisionObject& candidate, const btVector3& from, const btVector3& to, btScalar sweptRadius,
                   btScalar allowedPenetration) {
    const btCollisionShape& shape = *candidate.getCollisionShape();
    const btTransform& pose = candidate.getWorldTransform();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
        return ShapeCanBeHit(shape, pose, from, to, sweptRadius, allowedPenetration);
    // Bullet searches each child on its own, posed as below, so one of them must be hit.
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform childPose = pose * compound.getChildTransform(i);
        if (ShapeCanBeHit(*compound.getChildShape(i), childPose, from, to, sweptRadius, allowedPenetration)) return true;
    }
    return false;
}

}  // namespace pw::detail

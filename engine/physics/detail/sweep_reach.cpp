// See sweep_reach.h.
#include "engine/physics/detail/sweep_reach.h"

#include <utility>

namespace pw::detail {
namespace {

// Beyond the two shapes' surfaces: the search's own "close enough" (0.001) and as much again for
// the rounding of our arithmetic against Bullet's (on a stage tens of metres wide, positions
// differ in their last bits, 1e-5 at most). The closest-point solve never reports two shapes
// nearer than they are: its distance is that of a point of their difference, the closest one
// found, so a sphere further than this from the shape along the whole path is never hit.
constexpr btScalar kReachSlack = 0.002f;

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

bool SegmentNearPoint(const btVector3& a, const btVector3& b, const btVector3& p, btScalar reach) {
    const btVector3 motion = b - a;
    const btVector3 toPoint = p - a;
    const btScalar length2 = motion.length2();
    btScalar t = length2 > 0 ? toPoint.dot(motion) / length2 : btScalar(0);
    t = t < 0 ? btScalar(0) : t > 1 ? btScalar(1) : t;
    return (toPoint - motion * t).length2() <= reach * reach;
}

// Whether a sphere moving from `from` to `to` leaves the centre of another sphere behind from the
// start. The search's first step measures the two spheres at the start, along the line of their
// centres, and gives up at once, whatever the distance, when the motion does not close it; the
// closest-point solve of two spheres gives that line to the last bits, so the motion is required
// to open the gap by clearly more than rounding, and the centres to lie clearly apart.
bool MovesAwayFromCentre(const btVector3& from, const btVector3& to, const btVector3& centre) {
    const btVector3 motion = to - from;
    const btVector3 apart = centre - from;
    const btScalar apart2 = apart.length2();
    if (apart2 < btScalar(1e-4)) return false;
    const btScalar along = motion.dot(apart);
    return along < 0 && along * along > btScalar(1e-6) * motion.length2() * apart2;
}

}  // namespace

bool SweepCanReach(const btCollisionObject& candidate, const btVector3& from, const btVector3& to, btScalar sweptRadius) {
    const btCollisionShape& shape = *candidate.getCollisionShape();
    const btTransform& pose = candidate.getWorldTransform();
    const btScalar grow = sweptRadius + kReachSlack;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return !MovesAwayFromCentre(from, to, pose.getOrigin()) &&
                   SegmentNearPoint(from, to, pose.getOrigin(), grow + static_cast<const btSphereShape&>(shape).getRadius());
        case COMPOUND_SHAPE_PROXYTYPE: {
            // Bullet searches each child on its own, so the path must reach one of them.
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            const btVector3 a = pose.invXform(from), b = pose.invXform(to);
            btVector3 lo, hi;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                compound.getChildShape(i)->getAabb(compound.getChildTransform(i), lo, hi);
                if (SegmentMeetsBox(a, b, lo, hi, grow)) return true;
            }
            return false;
        }
        default: {
            btVector3 lo, hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            return SegmentMeetsBox(pose.invXform(from), pose.invXform(to), lo, hi, grow);
        }
    }
}

}  // namespace pw::detail

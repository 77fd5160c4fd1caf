// Sphere-box and sphere-cylinder contact generation (see the header for why).
//
// Both work in the other shape's local frame: the closest point of the solid to the sphere's
// centre gives the normal and the distance when the centre is outside; when the centre is inside,
// the nearest face (box) or the nearer of cap and side (cylinder) gives the way out. Contacts are
// kept up to the manifold's breaking threshold, as Bullet's convex routine does, so a resting
// sphere keeps a steady contact instead of blinking on and off.
#include "engine/physics/detail/sphere_pair_algorithms.h"

#include <cmath>

namespace pw::detail {
namespace {

struct Contact {
    btVector3 normal;  // local, from the solid towards the sphere centre
    btVector3 point;   // local, on the solid's surface
    btScalar depth;    // distance between the surfaces (negative: penetration)
};

Contact SphereBox(const btVector3& c, btScalar r, const btVector3& h) {
    btVector3 p(btClamped(c.x(), -h.x(), h.x()), btClamped(c.y(), -h.y(), h.y()),
                btClamped(c.z(), -h.z(), h.z()));
    btVector3 d = c - p;
    btScalar len2 = d.length2();
    if (len2 > SIMD_EPSILON * SIMD_EPSILON) {
        btScalar len = btSqrt(len2);
        return {d / len, p, len - r};
    }
    // Centre inside: leave through the nearest face.
    int axis = 0;
    btScalar best = h.x() - btFabs(c.x());
    for (int i = 1; i < 3; ++i) {
        btScalar gap = h[i] - btFabs(c[i]);
        if (gap < best) {
            best = gap;
            axis = i;
        }
    }
    btVector3 n(0, 0, 0);
    n[axis] = c[axis] < 0 ? btScalar(-1) : btScalar(1);
    btVector3 point = c;
    point[axis] = n[axis] * h[axis];
    return {n, point, -best - r};
}

Contact SphereCylinder(const btVector3& c, btScalar r, int up, btScalar radius, btScalar halfHeight) {
    btVector3 axisDir(0, 0, 0);
    axisDir[up] = 1;
    btScalar a = c[up];
    btVector3 q = c;
    q[up] = 0;
    btScalar rho = q.length();
    bool outsideSide = rho > radius;
    bool outsideCap = btFabs(a) > halfHeight;
    if (outsideSide || outsideCap) {
        btVector3 qc = outsideSide ? q * (radius / rho) : q;
        btVector3 p = qc + axisDir * btClamped(a, -halfHeight, halfHeight);
        btVector3 d = c - p;
        btScalar len = d.length();
        if (len > SIMD_EPSILON) return {d / len, p, len - r};
    }
    btScalar capGap = halfHeight - btFabs(a);
    btScalar sideGap = radius - rho;
    if (capGap <= sideGap) {
        btScalar s = a < 0 ? btScalar(-1) : btScalar(1);
        return {axisDir * s, q + axisDir * (s * halfHeight), -capGap - r};
    }
    btVector3 n = rho > SIMD_EPSILON ? q / rho : btVector3(up == 0 ? 0 : 1, up == 0 ? 1 : 0, 0);
    return {n, n * radius + axisDir * a, -sideGap - r};
}

// One algorithm class for both pairings; Solid says how to find the contact.
template <class Solid>
class SpherePairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SpherePairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                        const btCollisionObjectWrapper* w1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, w0, w1), swapped_(swapped) {
        const btCollisionObject* sphere = (swapped ? w1 : w0)->getCollisionObject();
        const btCollisionObject* solid = (swapped ? w0 : w1)->getCollisionObject();
        if (m_dispatcher->needsCollision(sphere, solid)) manifold_ = m_dispatcher->getNewManifold(sphere, solid);
    }
    ~SpherePairAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        if (!manifold_) return;
        const btCollisionObjectWrapper* sphereW = swapped_ ? w1 : w0;
        const btCollisionObjectWrapper* solidW = swapped_ ? w0 : w1;
        const auto* sphere = static_cast<const btSphereShape*>(sphereW->getCollisionShape());
        const btTransform& solidT = solidW->getWorldTransform();
        btVector3 centre = solidT.invXform(sphereW->getWorldTransform().getOrigin());
        out->setPersistentManifold(manifold_);
        Contact k = Solid::Find(solidW->getCollisionShape(), centre, sphere->getRadius());
        if (k.depth < manifold_->getContactBreakingThreshold()) {
            // The manifold is (sphere, solid): the normal and point belong to the solid.
            out->addContactPoint(solidT.getBasis() * k.normal, solidT * k.point, k.depth);
        }
        out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);  // continuous collision goes through Bullet's swept-sphere pass
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override {
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SpherePairAlgorithm));
            return new (mem) SpherePairAlgorithm(ci, w0, w1, m_swapped);
        }
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
};

struct BoxSolid {
    static Contact Find(const btCollisionShape* shape, const btVector3& c, btScalar r) {
        return SphereBox(c, r, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
    }
};

struct CylinderSolid {
    static Contact Find(const btCollisionShape* shape, const btVector3& c, btScalar r) {
        const auto* cyl = static_cast<const btCylinderShape*>(shape);
        int up = cyl->getUpAxis();
        btVector3 h = cyl->getHalfExtentsWithMargin();
        return SphereCylinder(c, r, up, h[up == 0 ? 1 : 0], h[up]);
    }
};

template <class Solid>
void RegisterPair(btCollisionDispatcher& dispatcher, int solidType) {
    // Create functions live as long as the process: dispatchers keep raw pointers to them.
    static typename SpherePairAlgorithm<Solid>::CreateFunc direct;
    static typename SpherePairAlgorithm<Solid>::CreateFunc swapped;
    swapped.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, solidType, &direct);
    dispatcher.registerCollisionCreateFunc(solidType, SPHERE_SHAPE_PROXYTYPE, &swapped);
}

}  // namespace

void RegisterSpherePairAlgorithms(btCollisionDispatcher& dispatcher) {
    RegisterPair<BoxSolid>(dispatcher, BOX_SHAPE_PROXYTYPE);
    RegisterPair<CylinderSolid>(dispatcher, CYLINDER_SHAPE_PROXYTYPE);
}

}  // namespace pw::detail

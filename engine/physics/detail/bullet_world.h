// The Bullet world of one scene, set up for many small bodies on a machine-sized stage: a
// sweep-and-prune broadphase bounded to the stage, closed-form sphere contacts, pools sized for
// a few thousand contacts, AABBs refreshed for moving bodies only, and our own pair filter (layer
// matrix, static pairs, a trigger riding on its own rigid body, and bodies that a swept test's
// path cannot reach).
#pragma once

#include <memory>

#include "engine/physics/detail/bullet.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_settings.h"

namespace pw::detail {

class BulletWorld {
public:
    BulletWorld(const PhysicsSettings& settings, const LayerMatrix& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

private:
    struct PairFilter : btOverlapFilterCallback {
        explicit PairFilter(const LayerMatrix& m) : layers(m) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
        const LayerMatrix& layers;
        // The step's length while the world runs its swept tests, 0 otherwise. A sweep asks the
        // filter about every body whose box its path crosses (p0 the candidate, p1 the mover).
        btScalar sweepStep = 0;
        // The penetration the world's swept tests allow: a hit running into a surface by less is
        // thrown away.
        btScalar sweepAllowedPenetration = 0;
    };
    class World;  // the dynamics world, which tells the filter when it sweeps

    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace pw::detail

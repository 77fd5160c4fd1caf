// Construction of the per-scene Bullet world and its pair filter.
#include "engine/physics/detail/bullet_world.h"

#include "engine/physics/detail/body.h"
#include "engine/physics/detail/sphere_pair_algorithms.h"
#include "engine/physics/detail/sweep_reach.h"

namespace pw::detail {

// Marks the world's two swept tests (the predictive contacts before the solver, the motion
// clamping after it) for the pair filter.
class BulletWorld::World final : public btDiscreteDynamicsWorld {
public:
    World(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
          btCollisionConfiguration* config, PairFilter& filter)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), filter_(filter) {}

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        filter_.sweepStep = timeStep;
        filter_.sweepAllowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        filter_.sweepStep = 0;
    }
    void integrateTransforms(btScalar timeStep) override {
        filter_.sweepStep = timeStep;
        filter_.sweepAllowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        filter_.sweepStep = 0;
    }

private:
    PairFilter& filter_;
};

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Body* a = Body::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = Body::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a->empty || b->empty) return false;
    if (!layers.Collides(a->layer, b->layer)) return false;
    if (a->rigidbody && a->rigidbody == b->rigidbody) return false;  // parts of one body
    if (a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic) {
        if (sweepStep <= 0) return true;
        // The path is the one Bullet predicts: the mover's position plus its velocity times the step.
        const auto* candidate = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const btRigidBody* mover = btRigidBody::upcast(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!mover) return true;
        const btVector3& from = mover->getWorldTransform().getOrigin();
        return SweepCanReach(*candidate, from, from + mover->getLinearVelocity() * sweepStep,
                             mover->getCcdSweptSphereRadius(), sweepAllowedPenetration);
    }
    // Neither moves under physics: only a trigger meeting something on a rigid body matters.
    return (a->IsTrigger() || b->IsTrigger()) && (a->HasRigidbody() || b->HasRigidbody());
}

BulletWorld::BulletWorld(const PhysicsSettings& settings, const LayerMatrix& layers) : filter_(layers) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16384;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    RegisterSpherePairAlgorithms(*dispatcher_);
    broadphase_ = std::make_unique<btAxisSweep3>(ToBt(settings.broadphaseMin), ToBt(settings.broadphaseMax), 16384);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), filter_);
    world_->setGravity(ToBt(settings.gravity));
    // Static scenery never moves by itself; the world refreshes a moved static body's box itself.
    world_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = world_->getSolverInfo();
    solver.m_numIterations = settings.solverIterations;
}

BulletWorld::~BulletWorld() {
    // Bodies are owned by the physics world and removed before this runs.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

}  // namespace pw::detail

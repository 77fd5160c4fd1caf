// Construction of the per-scene Bullet world and its pair filter.
#include "engine/physics/detail/bullet_world.h"

#include "engine/physics/detail/body.h"
#include "engine/physics/detail/sphere_pair_algorithms.h"

namespace pw::detail {

namespace {

// Whether the sphere a swept test moves along `mover`'s path this step can come within touching
// distance of `candidate`, a sphere. The sweep's path is the one Bullet predicts (its position
// plus its velocity times the step); the time-of-impact search that would follow reports a hit
// only within 0.001 of touching, so a sphere further than that (and a margin for rounding) from
// the whole path cannot be hit, and leaving it out changes no result. In a heap of corn most of
// the neighbours whose boxes a fast piece's path crosses are of that kind, and each cost a full
// iterative time-of-impact search.
bool SweepCanReach(const btCollisionObject& candidate, const btRigidBody& mover, btScalar step) {
    const btSphereShape& sphere = static_cast<const btSphereShape&>(*candidate.getCollisionShape());
    const btScalar reach = mover.getCcdSweptSphereRadius() + sphere.getRadius() + btScalar(0.011);
    const btVector3 motion = mover.getLinearVelocity() * step;
    const btVector3 toCentre = candidate.getWorldTransform().getOrigin() - mover.getWorldTransform().getOrigin();
    const btScalar length2 = motion.length2();
    btScalar t = length2 > 0 ? toCentre.dot(motion) / length2 : btScalar(0);
    t = t < 0 ? btScalar(0) : t > 1 ? btScalar(1) : t;
    return (toCentre - motion * t).length2() <= reach * reach;
}

}  // namespace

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
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        filter_.sweepStep = 0;
    }
    void integrateTransforms(btScalar timeStep) override {
        filter_.sweepStep = timeStep;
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
        const auto* candidate = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const btRigidBody* mover = btRigidBody::upcast(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!mover || candidate->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return true;
        return SweepCanReach(*candidate, *mover, sweepStep);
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

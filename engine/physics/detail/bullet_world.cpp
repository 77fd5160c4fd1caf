// Construction of the per-scene Bullet world and its pair filter.
#include "engine/physics/detail/bullet_world.h"

#include "engine/physics/detail/body.h"
#include "engine/physics/detail/sphere_pair_algorithms.h"
#include "engine/physics/detail/sweep_reach.h"

namespace pw::detail {

namespace {

// The result of one swept test, as Bullet's own swept passes collect it: the nearest hit on
// another body that answers contacts, found by a search the pair filter and the dispatcher both
// allow, and kept only where the motion runs into the surface by more than the allowance.
class NearestHitOfOthers final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    NearestHitOfOthers(btCollisionObject* me, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs,
                       btDispatcher* dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to), me_(me), allowedPenetration_(allowedPenetration), pairs_(pairs),
          dispatcher_(dispatcher) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == me_) return 1;
        if (!result.m_hitCollisionObject->hasContactResponse()) return 1;
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == me_) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (pairs_->getOverlapFilterCallback() && !pairs_->needsBroadphaseCollision(proxy, me_->getBroadphaseHandle()))
            return false;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return dispatcher_->needsCollision(me_, other) && dispatcher_->needsResponse(me_, other);
    }

private:
    btCollisionObject* me_;
    btScalar allowedPenetration_;
    btOverlappingPairCache* pairs_;
    btDispatcher* dispatcher_;
};

}  // namespace

// Marks the world's two swept tests (the predictive contacts before the solver, the motion
// clamping after it) for the pair filter, and runs the first of them itself.
class BulletWorld::World final : public btDiscreteDynamicsWorld {
public:
    World(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
          btCollisionConfiguration* config, PairFilter& filter)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), filter_(filter) {}

protected:
    // Bullet's own pass, step for step, but for the predicted pose: the motion prediction at the
    // start of the step has just stored it in each body's interpolation transform (the same
    // integration of the same velocities; nothing moves in between), so it is read, not worked
    // out again. Only its position is used here, and the rotation part of that integration was
    // the larger part of a pass that sweeps few of the bodies it looks at.
    void createPredictiveContacts(btScalar timeStep) override {
        const Sweeping sweeping(*this, timeStep);
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) PredictContact(*m_nonStaticRigidBodies[i]);
    }
    void integrateTransforms(btScalar timeStep) override {
        const Sweeping sweeping(*this, timeStep);
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }

private:
    // Tells the pair filter, for as long as it lives, that the world runs a swept pass.
    class Sweeping {
    public:
        Sweeping(World& world, btScalar timeStep) : filter_(world.filter_) {
            filter_.sweepStep = timeStep;
            filter_.sweepAllowedPenetration = world.getDispatchInfo().m_allowedCcdPenetration;
        }
        ~Sweeping() { filter_.sweepStep = 0; }
        Sweeping(const Sweeping&) = delete;
        Sweeping& operator=(const Sweeping&) = delete;

    private:
        PairFilter& filter_;
    };

    void PredictContact(btRigidBody& body) {
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) return;
        const btTransform& pose = body.getWorldTransform();
        const btVector3& predicted = body.getInterpolationWorldTransform().getOrigin();
        const btScalar squareMotion = (predicted - pose.getOrigin()).length2();
        const btScalar threshold = body.getCcdSquareMotionThreshold();
        if (!getDispatchInfo().m_useContinuous || threshold == 0 || !(threshold < squareMotion)) return;
        if (!body.getCollisionShape()->isConvex()) return;
        NearestHitOfOthers hit(&body, pose.getOrigin(), predicted, getBroadphase()->getOverlappingPairCache(),
                               getDispatcher(), getDispatchInfo().m_allowedCcdPenetration);
        btSphereShape swept(body.getCcdSweptSphereRadius());
        hit.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
        hit.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
        convexSweepTest(&swept, pose, btTransform(pose.getBasis(), predicted), hit);
        if (!hit.hasHit() || !(hit.m_closestHitFraction < 1)) return;
        // A contact point ahead on the path, as Bullet makes it.
        const btVector3 distVec = (predicted - pose.getOrigin()) * hit.m_closestHitFraction;
        const btScalar distance = distVec.dot(-hit.m_hitNormalWorld);
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.m_hitCollisionObject);
        m_predictiveManifolds.push_back(manifold);
        const btVector3 worldPointB = pose.getOrigin() + distVec;
        const btVector3 localPointB = hit.m_hitCollisionObject->getWorldTransform().inverse() * worldPointB;
        btManifoldPoint point(btVector3(0, 0, 0), localPointB, hit.m_hitNormalWorld, distance);
        btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        added.m_combinedRestitution = 0;
        added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.m_hitCollisionObject);
        added.m_positionWorldOnA = pose.getOrigin();
        added.m_positionWorldOnB = worldPointB;
    }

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

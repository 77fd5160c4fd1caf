// The physics world module; the step is described in physics_world.h.
//
// Data: every enabled collider and rigid body is registered (an index into colliders_ /
// rigidbodies_, swap-removed). Bodies are built lazily: registering or editing only marks the
// component dirty, and Flush() builds before the next step, so a rigid body and its colliders
// enabled in any order make one body, built once. Removal is eager, because the component may be
// gone by the next step.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/detail/shape_builder.h"
#include "engine/physics/detail/trigger_tracker.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

namespace pw {

using detail::Body;
using detail::BodyKind;
using detail::FromBt;
using detail::ToBt;

namespace {

// Leaves scale out, because a Bullet transform holds only rotation and translation. Scale goes
// into the shapes and the centre offsets when a body is built, which is why a scale change needs a
// rebuild.
btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Orders by creation id rather than by address, so bodies are built, and handed to Bullet, in the
// same order from run to run.
template <class T>
void SortById(std::vector<T*>& v) {
    std::sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->id() < b->id(); });
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : tracker_(std::make_unique<detail::TriggerTracker>()), contacts_(std::make_unique<detail::TriggerTracker>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Must come before the links are reset: it saves each dynamic body's velocity through them and
    // takes the bodies out of Bullet while both still exist.
    DropWorld();
    // Components that outlive the module must not call back into it.
    for (Collider* c : colliders_) c->link_ = Collider::Link{};
    for (Rigidbody* rb : rigidbodies_) rb->link_ = Rigidbody::Link{};
}

// ---- Settings ---------------------------------------------------------------------------------

void PhysicsWorld::set_settings(const PhysicsSettings& s) {
    settings_ = s;
    if (bullet_) bullet_->world().setGravity(ToBt(s.gravity));
}

void PhysicsWorld::set_gravity(const Vec3& g) {
    settings_.gravity = g;
    if (bullet_) {
        bullet_->world().setGravity(ToBt(g));
        for (auto& b : bodies_)
            if (b->kind == BodyKind::Dynamic) b->rigid->activate(true);
    }
}

// Changes the matrix at once, but pairs Bullet already holds are only refreshed by the next
// ReadScene, which works through relayered_.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMatrix::kLayers || b < 0 || b >= LayerMatrix::kLayers) {
        Log::Error("Physics::IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Nothing to do if the matrix already says so, which spares re-adding every body on both
    // layers.
    if (layers_.Collides(a, b) == !ignore) return;
    layers_.SetCollides(a, b, !ignore);
    relayered_.push_back(a);
    relayered_.push_back(b);
}

// Layers out of range count as not ignored, matching the setter, which refuses to store them.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMatrix::kLayers || b < 0 || b >= LayerMatrix::kLayers) return false;
    return !layers_.Collides(a, b);
}

int PhysicsWorld::bodyCount() const { return bullet_ ? bullet_->world().getNumCollisionObjects() : 0; }
int PhysicsWorld::overlapCount() const { return static_cast<int>(tracker_->overlapCount()); }

// Bullet keeps a manifold for pairs whose bounds overlap even when the shapes do not touch, so
// only manifolds with at least one point are counted.
int PhysicsWorld::contactPairCount() const {
    if (!bullet_) return 0;
    btCollisionDispatcher& d = bullet_->dispatcher();
    int pairs = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) pairs += d.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    return pairs;
}

// ---- Registration -------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    auto& l = c.link_;
    if (l.registry >= 0) return;
    l.world = this;
    l.registry = static_cast<int>(colliders_.size());
    // A new serial for each membership: an enter recorded under serial 1 is dropped by Deliver if
    // the collider has since left and come back as serial 2.
    ++l.serial;
    colliders_.push_back(&c);
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    auto& l = c.link_;
    if (l.registry < 0) return;
    // Comes first, while the link still names the body and the owner. An owning rigid body is
    // marked dirty and rebuilt without this collider.
    DetachCollider(c);
    tracker_->Forget(c.id());
    contacts_->Forget(c.id());
    // Swap-remove: the last collider takes the freed slot and its index is corrected. If this
    // collider is itself the last, the assignments change nothing, and registry must be set to -1
    // only after them.
    Collider* last = colliders_.back();
    colliders_[l.registry] = last;
    last->link_.registry = l.registry;
    colliders_.pop_back();
    l.registry = -1;
    l.world = nullptr;
    if (l.dirty) {
        // Takes the queue entry out together with the flag, so registering again before the next
        // Flush queues it exactly once.
        std::erase_if(dirtyColliders_, [&c](const Ref<Collider>& r) { return r.get() == &c; });
        l.dirty = false;
    }
}

// The flag keeps a component to one queue entry however many edits it gets between steps.
// Unregistered colliders are ignored, since they have no body to build.
void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.link_.registry < 0 || c.link_.dirty) return;
    c.link_.dirty = true;
    dirtyColliders_.emplace_back(&c);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    auto& l = rb.link_;
    if (l.registry >= 0) return;
    l.world = this;
    l.registry = static_cast<int>(rigidbodies_.size());
    rigidbodies_.push_back(&rb);
    MarkDirty(rb);
    // Colliders below it may have belonged to nothing or to an outer body.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) MarkDirty(*c);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    auto& l = rb.link_;
    if (l.registry < 0) return;
    SaveMotion(rb);
    for (Body* part : l.parts) DestroyBody(part);
    l.parts.clear();
    l.body = nullptr;
    for (Collider* c : l.colliders) {
        c->link_.attached = nullptr;
        MarkDirty(*c);
    }
    l.colliders.clear();
    // Triggers riding on it, and colliders of its hierarchy, find their new owner.
    for (Collider* c : colliders_)
        if (c->link_.attached == &rb) {
            c->link_.attached = nullptr;
            if (c->link_.ownBody) DestroyBody(c->link_.ownBody);
            c->link_.ownBody = nullptr;
            MarkDirty(*c);
        }
    Rigidbody* last = rigidbodies_.back();
    rigidbodies_[l.registry] = last;
    last->link_.registry = l.registry;
    rigidbodies_.pop_back();
    l.registry = -1;
    l.world = nullptr;
    if (l.dirty) {
        std::erase_if(dirtyRigidbodies_, [&rb](const Ref<Rigidbody>& r) { return r.get() == &rb; });
        l.dirty = false;
    }
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    if (rb.link_.registry < 0 || rb.link_.dirty) return;
    rb.link_.dirty = true;
    dirtyRigidbodies_.emplace_back(&rb);
}

// Only dynamic bodies are saved. With no body built yet, pending_ is left as it is, so a velocity
// waiting there is not overwritten.
void PhysicsWorld::SaveMotion(Rigidbody& rb) {
    if (const Body* b = rb.link_.body; b && b->kind == BodyKind::Dynamic) {
        rb.pending_.velocity = FromBt(b->rigid->getLinearVelocity());
        rb.pending_.angularVelocity = FromBt(b->rigid->getAngularVelocity());
    }
}

// ---- Building -----------------------------------------------------------------------------------

detail::BulletWorld& PhysicsWorld::World() {
    if (!bullet_) bullet_ = std::make_unique<detail::BulletWorld>(settings_, layers_);
    return *bullet_;
}

void PhysicsWorld::DropWorld() {
    if (!bullet_) return;
    for (Rigidbody* rb : rigidbodies_) SaveMotion(*rb);
    for (auto& b : bodies_) bullet_->world().removeRigidBody(b->rigid.get());
    bodies_.clear();
    for (Collider* c : colliders_) {
        c->link_.ownBody = nullptr;
        c->link_.attached = nullptr;
        MarkDirty(*c);
    }
    for (Rigidbody* rb : rigidbodies_) {
        rb->link_.body = nullptr;
        rb->link_.parts.clear();
        rb->link_.colliders.clear();
        MarkDirty(*rb);
    }
    tracker_->Clear();
    contacts_->Clear();
    bullet_.reset();
}

// Colliders go first, because Reattach may mark rigid bodies dirty; the second half then builds
// each of those once, with its full collider list. The other way round, those rigid bodies would
// wait for another Flush.
void PhysicsWorld::Flush() {
    if (dirtyColliders_.empty() && dirtyRigidbodies_.empty()) return;
    std::vector<Collider*> colliders;
    // The queue holds weak references, so a component destroyed since it was marked yields null
    // and is skipped.
    for (const Ref<Collider>& r : dirtyColliders_)
        if (Collider* c = r.get()) {
            c->link_.dirty = false;
            if (c->link_.registry >= 0) colliders.push_back(c);
        }
    dirtyColliders_.clear();
    SortById(colliders);
    for (Collider* c : colliders) Reattach(*c);

    std::vector<Rigidbody*> bodies;
    for (const Ref<Rigidbody>& r : dirtyRigidbodies_)
        if (Rigidbody* rb = r.get()) {
            rb->link_.dirty = false;
            if (rb->link_.registry >= 0) bodies.push_back(rb);
        }
    dirtyRigidbodies_.clear();
    SortById(bodies);
    for (Rigidbody* rb : bodies) BuildRigidbodyBody(*rb);
}

// Undoes either form of attachment: a body of the collider's own, or a place in a rigid body's
// list. The rigid body is marked dirty only if the collider was in that list, so removing a
// trigger does not rebuild the body it rides on.
void PhysicsWorld::DetachCollider(Collider& c) {
    auto& l = c.link_;
    if (l.ownBody) DestroyBody(l.ownBody);
    l.ownBody = nullptr;
    if (Rigidbody* rb = l.attached) {
        auto& list = rb->link_.colliders;
        auto it = std::find(list.begin(), list.end(), &c);
        if (it != list.end()) {
            list.erase(it);
            MarkDirty(*rb);
        }
    }
    l.attached = nullptr;
}

// Finds the owner again from scratch, so it serves a new collider, an edited one and one whose
// rigid body came or went.
void PhysicsWorld::Reattach(Collider& c) {
    DetachCollider(c);
    Rigidbody* rb = nullptr;
    // Starts at the collider's own object and climbs, so the nearest registered rigid body wins.
    // Unregistered ones are passed over.
    for (const Transform* t = &c.gameObject().transform(); t && !rb; t = t->parent())
        for (Rigidbody* candidate : t->gameObject().GetComponents<Rigidbody>())
            if (candidate->link_.registry >= 0) {
                rb = candidate;
                break;
            }
    c.link_.attached = rb;
    // A trigger gets its own body even when it has an owner, so it adds nothing to the owner's
    // shape or inertia; attached still records the owner, for event delivery.
    if (c.isTrigger() || !rb) {
        BuildColliderBody(c);
        return;
    }
    auto& list = rb->link_.colliders;
    // Inserted by id, so the order of a compound's children does not depend on the order in which
    // colliders were enabled.
    list.insert(std::upper_bound(list.begin(), list.end(), &c,
                                 [](const Collider* a, const Collider* b) { return a->id() < b->id(); }),
                &c);
    MarkDirty(*rb);
}

// Makes the one-collider body used for triggers and static scenery. Mass 0 is Bullet's mark for a
// body that forces do not move.
void PhysicsWorld::BuildColliderBody(Collider& c) {
    auto body = std::make_unique<Body>();
    Transform& t = c.transform();
    body->kind = c.isTrigger() ? BodyKind::Trigger : BodyKind::Static;
    body->object = &c.gameObject();
    body->rigidbody = c.link_.attached;
    body->colliders = {&c};
    body->scale = t.lossyScale();
    btCollisionShape* shape = detail::BuildShape(c.shape(), body->scale, *body);
    // Without a shape there is no body: the collider stays registered with ownBody null, and the
    // next edit that marks it dirty tries again.
    if (!shape) return;
    // The Bullet body sits at the collider's centre, not at the object's origin. A centre of (0,
    // 1, 0) at scale 2 gives an offset of (0, 2, 0), applied on the right of the pose so that it
    // turns with the object.
    body->offset = btTransform(btQuaternion::getIdentity(), ToBt(c.center() * body->scale));
    body->offsetInverse = body->offset.inverse();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = PoseOf(t) * body->offset;
    info.m_friction = c.friction();
    info.m_restitution = c.restitution();
    body->rigid = std::make_unique<btRigidBody>(info);
    if (body->IsTrigger()) {
        // Posed from its transform like a kinematic body, and kept awake so that a trigger moved
        // onto a sleeping body still notices it.
        body->rigid->setCollisionFlags(body->rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    c.link_.ownBody = body.get();
    AddBody(std::move(body));
}

void PhysicsWorld::BuildRigidbodyBody(Rigidbody& rb) {
    auto& l = rb.link_;
    Vec3 velocity = rb.pending_.velocity, angular = rb.pending_.angularVelocity;
    bool wasSleeping = false;
    if (l.body) {
        velocity = FromBt(l.body->rigid->getLinearVelocity());
        angular = FromBt(l.body->rigid->getAngularVelocity());
        wasSleeping = l.body->rigid->getActivationState() == ISLAND_SLEEPING;
    }
    for (Body* part : l.parts) DestroyBody(part);
    l.parts.clear();
    l.body = nullptr;
    auto body = std::make_unique<Body>();
    Transform& t = rb.transform();
    const bool dynamic = !rb.isKinematic();
    body->kind = dynamic ? BodyKind::Dynamic : BodyKind::Kinematic;
    body->object = &rb.gameObject();
    body->rigidbody = &rb;
    body->scale = t.lossyScale();
    for (Collider* c : l.colliders) {
        if (dynamic && c->shape().kind == ShapeKind::Mesh) {
            Log::Warning("MeshCollider on dynamic body '" + rb.gameObject().name() +
                         "' is left out: triangle meshes collide only as static or kinematic scenery");
            continue;
        }
        body->colliders.push_back(c);
    }
    if (!dynamic && (body->colliders.size() > 1 ||
                     (body->colliders.size() == 1 && &body->colliders[0]->gameObject() != body->object))) {
        BuildKinematicParts(rb, body->colliders);
        return;
    }

    const btTransform pose = PoseOf(t);
    btCollisionShape* shape = nullptr;
    if (body->colliders.size() == 1 && &body->colliders[0]->gameObject() == body->object) {
        // The common case (a corn piece): the shape itself, its centre folded into the body frame,
        // so the pairing routines see a plain sphere or box.
        Collider& c = *body->colliders[0];
        shape = detail::BuildShape(c.shape(), body->scale, *body);
        body->offset = btTransform(btQuaternion::getIdentity(), ToBt(c.center() * body->scale));
    } else if (!body->colliders.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body->colliders.size()));
        const btTransform toBody = pose.inverse();
        std::vector<Collider*> kept;
        for (Collider* c : body->colliders) {
            Transform& ct = c->transform();
            Vec3 scale = ct.lossyScale();
            btCollisionShape* part = detail::BuildShape(c->shape(), scale, *body);
            if (!part) continue;
            btTransform local = toBody * PoseOf(ct) * btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale));
            compound->addChildShape(local, part);
            kept.push_back(c);
        }
        body->colliders = std::move(kept);
        body->compound = true;
        shape = compound.get();
        body->shapes.push_back(std::move(compound));
    }
    if (!shape || body->colliders.empty()) {
        auto none = std::make_unique<btEmptyShape>();
        shape = none.get();
        body->shapes.push_back(std::move(none));
        body->colliders.clear();
        body->compound = false;
        body->empty = true;
    }
    body->offsetInverse = body->offset.inverse();

    const btScalar mass = dynamic ? std::max(rb.mass(), 1e-6f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic && !body->empty) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose * body->offset;
    info.m_linearDamping = rb.linearDamping();
    info.m_angularDamping = rb.angularDamping();
    info.m_friction = rb.friction();
    info.m_restitution = rb.restitution();
    info.m_linearSleepingThreshold = settings_.sleepLinearSpeed;
    info.m_angularSleepingThreshold = settings_.sleepAngularSpeed;
    body->rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& r = *body->rigid;
    if (!dynamic) {
        r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setActivationState(DISABLE_DEACTIVATION);
    } else {
        if (!rb.useGravity()) r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (rb.continuousCollision() && !body->empty) {
            btScalar extent = detail::SmallestHalfExtent(*shape);
            r.setCcdMotionThreshold(extent);
            r.setCcdSweptSphereRadius(extent * btScalar(0.9));
        }
    }
    l.body = body.get();
    l.parts = {body.get()};
    AddBody(std::move(body));
    if (dynamic) {
        if (!rb.useGravity()) r.setGravity(btVector3(0, 0, 0));
        r.setLinearVelocity(ToBt(velocity));
        r.setAngularVelocity(ToBt(angular));
        if (wasSleeping) r.setActivationState(ISLAND_SLEEPING);
    }
    std::vector<Rigidbody::PendingPush> pushes;
    pushes.swap(rb.pending_.pushes);
    rb.pending_ = {};
    for (const auto& p : pushes) rb.Push(p.amount, p.mode, p.torque);
}

void PhysicsWorld::BuildKinematicParts(Rigidbody& rb, const std::vector<Collider*>& colliders) {
    // A kinematic body of several colliders (a wall of segments, the rod and its arms) is one
    // Bullet body per collider rather than one compound shape of them all. A compound's bounding
    // box covers the whole arc of a wall, so every piece on the plate would pair with it and have
    // every segment tested each step; a part pairs only with the pieces near it. Each part is
    // posed at the rigid body's own frame with its collider placed in it as the compound placed
    // it, so Bullet derives the same velocities from the body's moves (a part posed at its own
    // collider would get the chord of its arc over the step, not the turning body's velocity).
    // The parts share the rigid body (so never pair with one another), its layer and its friction.
    auto& l = rb.link_;
    const btTransform pose = PoseOf(rb.transform());
    const btTransform toBody = pose.inverse();
    for (Collider* c : colliders) {
        auto body = std::make_unique<Body>();
        Transform& ct = c->transform();
        body->kind = BodyKind::Kinematic;
        body->object = &rb.gameObject();
        body->rigidbody = &rb;
        body->colliders = {c};
        body->scale = rb.transform().lossyScale();
        const Vec3 scale = ct.lossyScale();
        btCollisionShape* part = detail::BuildShape(c->shape(), scale, *body);
        if (!part) continue;
        auto holder = std::make_unique<btCompoundShape>(true, 1);
        holder->addChildShape(toBody * PoseOf(ct) * btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)),
                              part);
        btCollisionShape* shape = holder.get();
        body->shapes.push_back(std::move(holder));
        body->compound = true;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        info.m_startWorldTransform = pose;
        info.m_linearDamping = rb.linearDamping();
        info.m_angularDamping = rb.angularDamping();
        info.m_friction = rb.friction();
        info.m_restitution = rb.restitution();
        body->rigid = std::make_unique<btRigidBody>(info);
        btRigidBody& r = *body->rigid;
        r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setActivationState(DISABLE_DEACTIVATION);
        l.parts.push_back(body.get());
        AddBody(std::move(body));
    }
    if (l.parts.empty()) {
        // No collider made a shape: one empty body, as a rigid body without colliders has.
        auto body = std::make_unique<Body>();
        body->kind = BodyKind::Kinematic;
        body->object = &rb.gameObject();
        body->rigidbody = &rb;
        body->scale = rb.transform().lossyScale();
        auto none = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, none.get());
        info.m_startWorldTransform = PoseOf(rb.transform());
        body->shapes.push_back(std::move(none));
        body->empty = true;
        body->rigid = std::make_unique<btRigidBody>(info);
        body->rigid->setCollisionFlags(body->rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->rigid->setActivationState(DISABLE_DEACTIVATION);
        l.parts.push_back(body.get());
        AddBody(std::move(body));
    }
    l.body = l.parts.front();
    rb.pending_ = {};
}

void PhysicsWorld::AddBody(std::unique_ptr<Body> body) {
    Body& b = *body;
    b.rigid->setUserPointer(&b);
    NoteListeners(b);
    b.layer = b.object->layer();
    RememberPose(b);
    b.index = static_cast<int>(bodies_.size());
    bodies_.push_back(std::move(body));
    World().world().addRigidBody(b.rigid.get());
}

// Frees the body along with its shapes, so callers clear their own pointer afterwards. Null is
// accepted.
void PhysicsWorld::DestroyBody(Body* body) {
    if (!body || body->index < 0) return;
    if (bullet_) bullet_->world().removeRigidBody(body->rigid.get());
    const int at = body->index;
    // Erases in place and renumbers what follows, unlike the swap-remove used for components:
    // removing index 1 of four moves 2 and 3 to 1 and 2, and the order of the rest is kept.
    bodies_.erase(bodies_.begin() + at);
    for (int i = at; i < static_cast<int>(bodies_.size()); ++i) bodies_[i]->index = i;
}

void PhysicsWorld::Readd(Body& b) {
    // Bullet keeps a pair that already exists when only the filter's inputs change: taking the
    // body out and back in drops its pairs, and the broadphase finds the allowed ones again.
    btDiscreteDynamicsWorld& w = World().world();
    w.removeRigidBody(b.rigid.get());
    w.addRigidBody(b.rigid.get());
    if (b.kind == BodyKind::Dynamic) {
        if (b.rigidbody && !b.rigidbody->useGravity()) b.rigid->setGravity(btVector3(0, 0, 0));
        // A sleeping body would not notice that what it rests on no longer collides with it, so it
        // is woken.
        b.rigid->activate(true);
    }
}

// ---- The step -----------------------------------------------------------------------------------

void PhysicsWorld::ReadScene() {
    btDiscreteDynamicsWorld& w = World().world();
    std::vector<int> matrixChanged;
    matrixChanged.swap(relayered_);
    std::vector<Body*> rescaled;
    for (auto& owned : bodies_) {
        Body& b = *owned;
        const int layer = b.object->layer();
        bool readd = layer != b.layer;
        b.layer = layer;
        if (!readd && !matrixChanged.empty())
            readd = std::find(matrixChanged.begin(), matrixChanged.end(), layer) != matrixChanged.end();
        if (readd) Readd(b);

        b.awake = b.rigid->isActive();
        const Transform& t = b.object->transform();
        const uint64_t version = t.version();
        if (version == b.version) continue;
        b.version = version;
        if (t.lossyScale() != b.scale) {
            rescaled.push_back(&b);
            continue;
        }
        const bool carried = t.parent() == b.parent && t.localPosition() == b.localPosition &&
                             t.localRotation() == b.localRotation;
        b.parent = t.parent();
        b.localPosition = t.localPosition();
        b.localRotation = t.localRotation();
        if (b.kind == BodyKind::Dynamic && carried && RidesKinematicBody(t)) {
            // Its carrier pushes it through contacts, with the carrier's velocity; teleporting it
            // as well would move it twice and make it slide on the carrier.
            b.rigid->activate(true);
            b.awake = true;
            continue;
        }
        const btTransform pose = PoseOf(t) * b.offset;
        switch (b.kind) {
            case BodyKind::Dynamic:  // teleport, keeping the velocity
                b.rigid->setWorldTransform(pose);
                b.rigid->setInterpolationWorldTransform(pose);
                b.rigid->activate(true);
                b.awake = true;
                break;
            case BodyKind::Kinematic:  // Bullet derives its velocity from the move
            case BodyKind::Trigger:
                b.rigid->setWorldTransform(pose);
                break;
            case BodyKind::Static:
                b.rigid->setWorldTransform(pose);
                b.rigid->setInterpolationWorldTransform(pose);
                w.updateSingleAabb(b.rigid.get());
                // A moved static body stays awake from now on, so its pairs keep being tested.
                b.rigid->forceActivationState(ACTIVE_TAG);
                break;
        }
    }
    if (rescaled.empty()) return;
    for (Body* b : rescaled) {
        if (b->rigidbody && b->kind != BodyKind::Trigger)
            MarkDirty(*b->rigidbody);
        else if (!b->colliders.empty())
            MarkDirty(*b->colliders.front());
    }
    Flush();
}

const Transform::Inverse& PhysicsWorld::InverseOf(const Transform& parent) {
    const uint64_t version = parent.version();
    for (size_t i = 0; i < parentsNoted_; ++i)
        if (parentInverses_[i].parent == &parent && parentInverses_[i].version == version)
            return parentInverses_[i].inverse;
    // More parents than slots: the slots are reused in turn.
    const size_t slot = parentsNoted_ < parentInverses_.size() ? parentsNoted_++ : nextSlot_++ % parentInverses_.size();
    parentInverses_[slot] = {&parent, version, parent.inverse()};
    return parentInverses_[slot].inverse;
}

void PhysicsWorld::WriteBack() {
    written_.clear();
    // Notes hold only within one write-back: nothing is destroyed meanwhile, so a parent's
    // address and version name one pose.
    parentsNoted_ = 0;
    nextSlot_ = 0;
    for (auto& owned : bodies_) {
        Body& b = *owned;
        if (b.kind != BodyKind::Dynamic || !(b.awake || b.rigid->isActive())) continue;
        const btTransform pose = b.rigid->getWorldTransform() * b.offsetInverse;
        Transform& t = b.object->transform();
        if (const Transform* parent = t.parent())
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()), InverseOf(*parent));
        else
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        written_.push_back(&b);
    }
    // Versions are read after all writes, so a body written under another written body is not
    // taken for a teleport in the next step.
    for (Body* b : written_) RememberPose(*b);
}

// Records what ReadScene compares with to tell an outside edit from the world's own write.
void PhysicsWorld::RememberPose(Body& b) {
    const Transform& t = b.object->transform();
    b.version = t.version();
    b.parent = t.parent();
    b.localPosition = t.localPosition();
    b.localRotation = t.localRotation();
}

// Starts at the parent, since the question is what carries the object. Rigid bodies that are not
// registered are passed over.
bool PhysicsWorld::RidesKinematicBody(const Transform& t) const {
    for (const Transform* a = t.parent(); a; a = a->parent())
        if (const Rigidbody* rb = a->gameObject().GetComponent<Rigidbody>(); rb && rb->link_.registry >= 0)
            return rb->isKinematic();  // the nearest body decides
    return false;
}

namespace {

// Whether a collision of this collider has a listener: a component on its object, or on the object
// of the rigid body it belongs to.
bool HasCollisionListener(const Collider& c) {
    if (c.gameObject().hearsCollisions()) return true;
    const Rigidbody* rb = c.attachedRigidbody();
    return rb && rb->gameObject().hearsCollisions();
}

}  // namespace

void PhysicsWorld::NoteListeners(Body& b) const {
    bool hears = false;
    for (const Collider* c : b.colliders) hears = hears || HasCollisionListener(*c);
    b.rigid->setUserIndex(hears ? detail::kBodyHearsCollisions : 0);
}

void PhysicsWorld::CollectOverlaps() {
    // A listener came or went somewhere since the last look: note again which bodies are heard.
    if (const uint64_t version = GameObject::collisionHearersVersion(); version != hearersSeen_) {
        hearersSeen_ = version;
        for (auto& b : bodies_) NoteListeners(*b);
    }
    tracker_->BeginStep();
    contacts_->BeginStep();
    btCollisionDispatcher& d = World().dispatcher();
    const int n = d.getNumManifolds();
    btPersistentManifold* const* manifolds = d.getInternalManifoldPointer();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = manifolds[i];
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->hasContactResponse() && o1->hasContactResponse()) {
            // Solid contact: nothing to do unless one side is heard, which the Bullet objects say.
            if (((o0->getUserIndex() | o1->getUserIndex()) & detail::kBodyHearsCollisions) == 0) continue;
            // Every point Bullet keeps counts (it drops them past the breaking distance), so a body
            // resting on another stays in touch instead of flickering.
            if (m->getNumContacts() == 0) continue;
            const Body* b0 = Body::Of(o0);
            const Body* b1 = Body::Of(o1);
            if (!b0->compound && !b1->compound) {
                // The common case: one collider a side, so one pair and one listener check.
                Collider* c0 = b0->ColliderAt(0);
                Collider* c1 = b1->ColliderAt(0);
                if (c0 && c1 && (HasCollisionListener(*c0) || HasCollisionListener(*c1))) contacts_->Add(*c0, *c1);
                continue;
            }
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                Collider* c0 = b0->ColliderAt(pt.m_index0);
                Collider* c1 = b1->ColliderAt(pt.m_index1);
                if (c0 && c1 && (HasCollisionListener(*c0) || HasCollisionListener(*c1))) contacts_->Add(*c0, *c1);
            }
            continue;
        }
        const Body* b0 = Body::Of(o0);
        const Body* b1 = Body::Of(o1);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > 0) continue;
            Collider* c0 = b0->ColliderAt(pt.m_index0);
            Collider* c1 = b1->ColliderAt(pt.m_index1);
            if (c0 && c1) tracker_->Add(*c0, *c1);
        }
    }
}

// Tells side a about b, then b about a. Events are per collider pair, so a body with two child
// colliders entering one trigger hears of it twice.
void PhysicsWorld::Deliver(const std::vector<detail::TriggerEnter>& events, EnterKind kind) {
    const char* moment = kind == EnterKind::Trigger ? "OnTriggerEnter" : "OnCollisionEnter";
    Runtime& runtime = Runtime::Current();
    for (const detail::TriggerEnter& e : events) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? e.a : e.b;
            const Ref<Collider>& other = side == 0 ? e.b : e.a;
            const uint32_t selfSerial = side == 0 ? e.serialA : e.serialB;
            const uint32_t otherSerial = side == 0 ? e.serialB : e.serialA;
            // Checked again before each listener, because any callback may destroy or disable
            // either collider. A changed serial means it left and came back, so the event is out
            // of date.
            auto valid = [&]() {
                Collider* s = self.get();
                Collider* o = other.get();
                return s && o && s->link_.registry >= 0 && o->link_.registry >= 0 && s->link_.serial == selfSerial &&
                       o->link_.serial == otherSerial;
            };
            if (!valid()) break;
            // The collider's object hears of it, and so does the rigid body it rides on.
            Collider* receiver = self.get();
            std::vector<Ref<GameObject>> targets{Ref<GameObject>(&receiver->gameObject())};
            // Added only when the rigid body is on another object; otherwise the same components
            // would be called twice for one event.
            if (Rigidbody* rb = receiver->attachedRigidbody(); rb && &rb->gameObject() != &receiver->gameObject())
                targets.emplace_back(&rb->gameObject());
            for (const Ref<GameObject>& target : targets) {
                GameObject* go = target.get();
                if (!go) continue;
                // A snapshot of weak references: a callback may add or remove components, which
                // would upset a loop over the live list. Removed ones read as null, and added ones
                // do not hear this event.
                std::vector<Ref<Component>> listeners;
                for (const auto& c : go->components()) listeners.emplace_back(c.get());
                for (const Ref<Component>& ref : listeners) {
                    Component* c = ref.get();
                    if (!c || !c->isActiveAndEnabled()) continue;
                    if (!valid()) break;
                    Collider& o = *other.get();
                    if (kind == EnterKind::Trigger)
                        runtime.Guarded(*c, moment, [c, &o] { c->OnTriggerEnter(o); });
                    else if (c->hearsCollisions())
                        runtime.Guarded(*c, moment, [c, &o] { c->OnCollisionEnter(o); });
                }
            }
        }
    }
}

// The order matters: pending builds, then outside edits, then the simulation, then poses back to
// the transforms, and events last, so listeners see the step's final poses.
void PhysicsWorld::PhysicsStep(float dt) {
    // Makes sure bullet_ exists, since it is used directly below even when there is nothing to
    // build.
    World();
    Flush();
    ReadScene();
    // With 0 as the substep limit Bullet takes a single step of exactly dt, with no accumulator or
    // interpolation. At dt 0 the step is skipped, but edits are still read in.
    if (dt > 0) bullet_->world().stepSimulation(dt, 0);
    WriteBack();
    if (!settings_.reportTriggers) return;
    CollectOverlaps();
    // Both lists are taken before either is delivered: a listener that destroys a body drops
    // its pairs from the trackers, and the serials keep its stale events from firing.
    std::vector<detail::TriggerEnter> triggers = tracker_->Finish();
    std::vector<detail::TriggerEnter> collisions = contacts_->Finish();
    if (!triggers.empty()) Deliver(triggers, EnterKind::Trigger);
    if (!collisions.empty()) Deliver(collisions, EnterKind::Collision);
}

void PhysicsWorld::SceneUnloading() {
    // The old scene's bodies go with its Bullet world, all at once; the components' own
    // OnDisable calls that follow find nothing left to remove.
    DropWorld();
}

void PhysicsWorld::SceneLoading() {
    // A fresh world for the new scene; survivors of the load are rebuilt into it at the next step.
    DropWorld();
    // Built here rather than on first use, so it takes the settings and layers as they stand when
    // the scene loads.
    bullet_ = std::make_unique<detail::BulletWorld>(settings_, layers_);
}

}  // namespace pw

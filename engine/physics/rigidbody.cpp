// See rigidbody.h. Reads and writes go to the Bullet body when the rigid body is in the world,
// and to the pending state otherwise.
#include "engine/physics/rigidbody.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/physics/detail/body.h"
#include "engine/physics/physics_world.h"

namespace pw {

using detail::BodyKind;
using detail::FromBt;
using detail::ToBt;

namespace {
// Null means either that no Bullet body exists or that it is not dynamic; callers that must tell
// the two apart test link_.body as well.
btRigidBody* Dynamic(detail::Body* b) { return b && b->kind == BodyKind::Dynamic ? b->rigid.get() : nullptr; }
}  // namespace

Rigidbody::~Rigidbody() {
    if (link_.world) link_.world->Unregister(*this);
}

void Rigidbody::OnEnable() { Runtime::Current().Module<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (link_.world) link_.world->Unregister(*this);
}

void Rigidbody::Changed() {
    // Only marks the body; it is rebuilt when the next PhysicsStep flushes changes, so until then
    // the Bullet body keeps its old mass, kind and gravity setting.
    if (link_.world) link_.world->MarkDirty(*this);
}

void Rigidbody::set_mass(float m) {
    mass_ = m;
    Changed();
}

void Rigidbody::set_isKinematic(bool kinematic) {
    // Repeating the current value must not reach the lines below, which clear pending motion and
    // request a rebuild.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Velocity stored before the switch would otherwise be kept and could resurface once the body
    // is dynamic again.
    if (kinematic) pending_.velocity = pending_.angularVelocity = Vec3(0.0f);
    Changed();
}

void Rigidbody::set_useGravity(bool on) {
    useGravity_ = on;
    Changed();
}

void Rigidbody::set_continuousCollision(bool on) {
    continuous_ = on;
    Changed();
}

void Rigidbody::set_linearDamping(float d) {
    linearDamping_ = d;
    // Bullet sets both dampings in one call, so the unchanged one is passed again. With no body in
    // the world parts is empty and the value is just stored.
    for (detail::Body* b : link_.parts) b->rigid->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::set_angularDamping(float d) {
    angularDamping_ = d;
    for (detail::Body* b : link_.parts) b->rigid->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::set_friction(float f) {
    friction_ = f;
    for (detail::Body* b : link_.parts) b->rigid->setFriction(f);
}

void Rigidbody::set_restitution(float r) {
    restitution_ = r;
    for (detail::Body* b : link_.parts) b->rigid->setRestitution(r);
}

Vec3 Rigidbody::velocity() const {
    if (link_.body) return FromBt(link_.body->rigid->getLinearVelocity());
    return pending_.velocity;
}

void Rigidbody::set_velocity(const Vec3& v) {
    // Three cases: a dynamic body takes the velocity now, a missing body stores it for joining,
    // and a body in the world that is not dynamic ignores it.
    if (btRigidBody* r = Dynamic(link_.body)) {
        r->setLinearVelocity(ToBt(v));
        // Bullet does not integrate a sleeping body, so without this the new velocity would have
        // no effect until something else woke it.
        r->activate(true);
    } else if (!link_.body) {
        pending_.velocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (link_.body) return FromBt(link_.body->rigid->getAngularVelocity());
    return pending_.angularVelocity;
}

void Rigidbody::set_angularVelocity(const Vec3& w) {
    if (btRigidBody* r = Dynamic(link_.body)) {
        r->setAngularVelocity(ToBt(w));
        r->activate(true);
    } else if (!link_.body) {
        pending_.angularVelocity = w;
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) { Push(force, mode, false); }
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) { Push(torque, mode, true); }

void Rigidbody::Push(const Vec3& amount, ForceMode mode, bool torque) {
    if (isKinematic_) return;  // kinematic bodies move only with their transform
    btRigidBody* r = Dynamic(link_.body);
    if (!r) {
        // Mode is stored with the amount because its conversion needs the mass and inertia of the
        // built body. This also catches a push made right after set_isKinematic(false), while the
        // Bullet body is still kinematic.
        pending_.pushes.push_back({amount, mode, torque});
        return;
    }
    const btVector3 a = ToBt(amount);
    if (!torque) {
        switch (mode) {
            case ForceMode::Force: r->applyCentralForce(a); break;
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again:
            // at mass 2 the inverse is 0.5, so an acceleration of 3 becomes a force of 6 and
            // yields 3.
            case ForceMode::Acceleration: r->applyCentralForce(a / r->getInvMass()); break;
            case ForceMode::Impulse: r->applyCentralImpulse(a); break;
            case ForceMode::VelocityChange: r->setLinearVelocity(r->getLinearVelocity() + a); break;
        }
    } else {
        switch (mode) {
            case ForceMode::Force: r->applyTorque(a); break;
            case ForceMode::Acceleration: {
                const btMatrix3x3& inv = r->getInvInertiaTensorWorld();
                // Inverting the inverse tensor gives the world inertia, so the torque produces the
                // requested angular acceleration. A zero determinant means some axis cannot be
                // turned and no inverse exists, so no torque is applied.
                if (inv.determinant() != 0) r->applyTorque(inv.inverse() * a);
                break;
            }
            case ForceMode::Impulse: r->applyTorqueImpulse(a); break;
            case ForceMode::VelocityChange: r->setAngularVelocity(r->getAngularVelocity() + a); break;
        }
    }
    r->activate(true);
}

Vec3 Rigidbody::position() const { return transform().position(); }
// Writes the transform alone; the Bullet body follows when the next PhysicsStep reads the scene,
// though position() returns the new value at once.
void Rigidbody::set_position(const Vec3& p) { transform().SetPosition(p); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::set_rotation(const Quat& q) { transform().SetRotation(q); }

bool Rigidbody::IsSleeping() const {
    return link_.body && link_.body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* r = Dynamic(link_.body)) {
        // Velocities are cleared first, since Bullet would keep them through sleep and the body
        // would resume moving on waking.
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        // The forced variant sets the state even where setActivationState would refuse, as it does
        // for bodies with deactivation disabled.
        r->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* r = Dynamic(link_.body)) r->activate(true);
}

void Rigidbody::DescribeFields(FieldWriter& out) const {
    out.Field("mass", mass_);
    out.Field("isKinematic", isKinematic_);
    out.Field("useGravity", useGravity_);
    out.Field("linearDamping", linearDamping_);
    out.Field("angularDamping", angularDamping_);
    out.Field("friction", friction_);
    out.Field("restitution", restitution_);
    out.Field("continuousCollision", continuous_);
    // Goes through the getter, so a body in the world reports its live velocity and any other its
    // pending one.
    out.Field("velocity", velocity());
    out.Field("angularVelocity", angularVelocity());
}

}  // namespace pw

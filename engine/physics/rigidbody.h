// A rigid body: makes its object's colliders (and those of its children without a body of their
// own) move under physics. Dynamic bodies are moved by the simulation and write their pose back
// to the transform after each step; kinematic bodies follow their transform (tweens, paths,
// parents) and push dynamic ones. Setting a dynamic body's position, through this class or the
// transform, teleports it.
//
// Values set before the body is in the world (a fresh component, a disabled one) are kept and
// applied when it joins.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pw {

class Collider;
class PhysicsWorld;
namespace detail {
struct Body;
}

enum class ForceMode {
    Force,           // newtons, spread over the next physics step (dv = F / m * dt)
    Impulse,         // newton-seconds, at once (dv = J / m)
    Acceleration,    // m/s^2 over the next step, whatever the mass (dv = a * dt)
    VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float m);
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool on);
    // Fraction of velocity lost per second (0: none, 1: all).
    float linearDamping() const { return linearDamping_; }
    void set_linearDamping(float d);
    float angularDamping() const { return angularDamping_; }
    void set_angularDamping(float d);
    float friction() const { return friction_; }
    void set_friction(float f);
    float restitution() const { return restitution_; }
    void set_restitution(float r);
    // Swept tests for bodies that move further than their own size in one step, so small fast
    // pieces do not pass through thin walls. On by default.
    bool continuousCollision() const { return continuous_; }
    void set_continuousCollision(bool on);

    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world axes
    void set_angularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // The object's world pose. Setting it (or MovePosition / MoveRotation) moves the transform:
    // a dynamic body is teleported before the next step, a kinematic one travels there in it.
    Vec3 position() const;
    void set_position(const Vec3& p);
    Quat rotation() const;
    void set_rotation(const Quat& q);
    void MovePosition(const Vec3& p) { set_position(p); }
    void MoveRotation(const Quat& q) { set_rotation(q); }

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    void DescribeFields(FieldWriter& out) const override;

private:
    friend class PhysicsWorld;

    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        PhysicsWorld* world = nullptr;
        detail::Body* body = nullptr;      // the first of parts
        std::vector<detail::Body*> parts;  // every Bullet body it is made of (see BuildKinematicParts)
        std::vector<Collider*> colliders;  // solid colliders attached, by creation order
        int registry = -1;
        bool dirty = false;
    };
    // Motion asked for while the body is not in the world; forces are replayed when it joins.
    struct PendingPush {
        Vec3 amount;
        ForceMode mode;
        bool torque;
    };
    struct Pending {
        Vec3 velocity{0.0f}, angularVelocity{0.0f};
        std::vector<PendingPush> pushes;
    };

    void Changed();  // a property the Bullet body is built from changed
    void Push(const Vec3& amount, ForceMode mode, bool torque);

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool continuous_ = true;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    Pending pending_;
    Link link_;
};

}  // namespace pw

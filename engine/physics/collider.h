// Base of every collider: a shape at a local offset (`center`) on its object, solid or a trigger
// volume. A collider belongs to the nearest enabled Rigidbody on its object or an ancestor; with
// none it is static. Solid colliders of one rigid body form one Bullet body (a compound when there
// are several or they sit on child objects); every trigger collider is a Bullet object of its own
// that follows its transform (on a dynamic body, it trails the body by one step).
//
// Edits of a live collider (size, center, trigger flag) rebuild its body before the next physics
// step. A child collider moved relative to its rigid body is picked up on such a rebuild only.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace pw {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct Body;
class TriggerTracker;
}

class Collider : public Component {
public:
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool trigger);
    // Surface material of a static collider; a rigid body's own friction and restitution apply
    // to the colliders attached to it.
    float friction() const { return friction_; }
    void set_friction(float f);
    float restitution() const { return restitution_; }
    void set_restitution(float r);

    // The rigid body this collider moves with, null when static (or not in the world yet).
    Rigidbody* attachedRigidbody() const { return link_.attached; }

    virtual ColliderShape shape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

    ~Collider() override;

    void DescribeFields(FieldWriter& out) const override;

protected:
    Collider() = default;
    Collider(const Collider& other) = default;
    // Subclasses call this after a change of their shape's parameters.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class detail::TriggerTracker;

    // The collider's place in the world; never copied (a copy joins the world on its own).
    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        PhysicsWorld* world = nullptr;  // set while registered
        detail::Body* ownBody = nullptr;  // static or trigger body of this collider alone
        Rigidbody* attached = nullptr;
        uint32_t serial = 0;    // bumped each time the collider enters the world
        int registry = -1;      // index in the world's registry
        bool dirty = false;
    };

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    Link link_;
};

}  // namespace pw

// See collider.h: the component side of a collider's membership in the physics world.
#include "engine/physics/collider.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace pw {

Collider::~Collider() {
    // Normally already out (OnDisable); this covers a runtime torn down without the moments.
    if (link_.world) link_.world->Unregister(*this);
}

void Collider::OnEnable() { Runtime::Current().Module<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (link_.world) link_.world->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (link_.world) link_.world->MarkDirty(*this);
}

void Collider::set_center(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::set_isTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::set_friction(float f) {
    friction_ = f;
    ShapeChanged();
}

void Collider::set_restitution(float r) {
    restitution_ = r;
    ShapeChanged();
}

void Collider::DescribeFields(FieldWriter& out) const {
    out.Field("center", center_);
    out.Field("isTrigger", isTrigger_);
    out.Field("friction", friction_);
    out.Field("restitution", restitution_);
}

}  // namespace pw

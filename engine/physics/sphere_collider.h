// A sphere collider; the radius scales with the largest axis of the object's scale.
#pragma once

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"

namespace pw {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void set_radius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ShapeKind::Sphere;
        s.radius = radius_;
        return s;
    }

    void DescribeFields(FieldWriter& out) const override {
        Collider::DescribeFields(out);
        out.Field("radius", radius_);
    }

private:
    float radius_;
};

}  // namespace pw

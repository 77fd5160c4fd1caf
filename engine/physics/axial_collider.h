// The shared part of the colliders that are a radius and a height along one local axis
// (0 = x, 1 = y, 2 = z): capsules and cylinders.
#pragma once

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"

namespace pw {

template <ShapeKind Kind>
class AxialCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int axis() const { return axis_; }
    void set_radius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    void set_height(float h) {
        height_ = h;
        ShapeChanged();
    }
    void set_axis(int a) {
        axis_ = a;
        ShapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = Kind;
        s.radius = radius_;
        s.height = height_;
        s.axis = axis_;
        return s;
    }

    void DescribeFields(FieldWriter& out) const override {
        Collider::DescribeFields(out);
        out.Field("radius", radius_);
        out.Field("height", height_);
        out.Field("axis", axis_);
    }

protected:
    AxialCollider(float radius, float height, int axis) : radius_(radius), height_(height), axis_(axis) {}

private:
    float radius_, height_;
    int axis_;
};

}  // namespace pw

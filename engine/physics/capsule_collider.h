// A capsule collider along one local axis; `height` is tip to tip.
#pragma once

#include "engine/physics/collider.h"

namespace pw {

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1)
        : radius_(radius), height_(height), axis_(axis) {}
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
        s.kind = ShapeKind::Capsule;
        s.radius = radius_;
        s.height = height_;
        s.axis = axis_;
        return s;
    }

private:
    float radius_, height_;
    int axis_;
};

}  // namespace pw

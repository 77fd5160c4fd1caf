// A box collider (named so that it cannot be confused with game components about boxes).
#pragma once

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"

namespace pw {

class CuboidCollider final : public Collider {
public:
    explicit CuboidCollider(const Vec3& size = Vec3(1.0f)) : size_(size) {}
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& s) {
        size_ = s;
        ShapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ShapeKind::Cuboid;
        s.size = size_;
        return s;
    }

    void DescribeFields(FieldWriter& out) const override {
        Collider::DescribeFields(out);
        out.Field("size", size_);
    }

private:
    Vec3 size_;
};

}  // namespace pw

// A collider shaped as the convex hull of a set of local points (popped corn pieces use these).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"

namespace pw {

class ConvexHullCollider final : public Collider {
public:
    // Starts from an empty record, not null, because points() and DescribeFields dereference
    // points_ unchecked.
    ConvexHullCollider() : points_(std::make_shared<MeshData>()) {}
    explicit ConvexHullCollider(std::vector<Vec3> points) { set_points(std::move(points)); }
    const std::vector<Vec3>& points() const { return points_->vertices; }
    void set_points(std::vector<Vec3> points) {
        // Builds a new record and swaps the pointer in, since copies of this collider and shapes
        // already handed out may share the old one; they keep their points, and only this collider
        // changes.
        auto data = std::make_shared<MeshData>();
        data->vertices = std::move(points);
        points_ = std::move(data);
        ShapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ShapeKind::ConvexHull;
        s.mesh = points_;
        return s;
    }

    void DescribeFields(FieldWriter& out) const override {
        Collider::DescribeFields(out);
        out.Field("points", points_->vertices);
    }

private:
    std::shared_ptr<const MeshData> points_;
};

}  // namespace pw

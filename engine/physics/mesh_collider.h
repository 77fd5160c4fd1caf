// A triangle-mesh collider for static scenery (slides, chutes). Meshes on a dynamic rigid body are
// not supported (logged and left out of its body); a kinematic body may carry one.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"

namespace pw {

class MeshCollider final : public Collider {
public:
    MeshCollider() : mesh_(std::make_shared<MeshData>()) {}
    explicit MeshCollider(std::shared_ptr<const MeshData> mesh) : mesh_(std::move(mesh)) {}
    const MeshData& mesh() const { return *mesh_; }
    void set_mesh(std::shared_ptr<const MeshData> mesh) {
        mesh_ = std::move(mesh);
        ShapeChanged();
    }
    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ShapeKind::Mesh;
        s.mesh = mesh_;
        return s;
    }

    void DescribeFields(FieldWriter& out) const override {
        Collider::DescribeFields(out);
        out.Field("vertexCount", mesh_->vertices.size());
        out.Field("triangleCount", mesh_->indices.size() / 3);
    }

private:
    std::shared_ptr<const MeshData> mesh_;
};

}  // namespace pw

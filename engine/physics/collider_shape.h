// The geometry a collider asks for, in its object's local frame before scale. Colliders describe
// their shape with this plain record so that no Bullet type appears in their headers; the physics
// world turns it into a Bullet shape.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace pw {

// Points (convex hull) or an indexed triangle list (mesh), shared by copies of a collider.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle; empty for a hull
};

enum class ShapeKind : uint8_t { Sphere, Cuboid, Capsule, Cylinder, ConvexHull, Mesh };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 size{1.0f};      // cuboid: full edge lengths
    float radius = 0.5f;  // sphere, capsule, cylinder
    float height = 1.0f;  // capsule (tip to tip), cylinder
    int axis = 1;         // capsule, cylinder: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const MeshData> mesh;  // hull, mesh
};

}  // namespace pw

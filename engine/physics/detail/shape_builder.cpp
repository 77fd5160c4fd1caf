// See shape_builder.h. Margins: Bullet rounds boxes and cylinders by a margin kept inside the
// given size (0.04 by default), too much for the thin plates and rods of the machine, so it is
// capped at a fifth of the smallest half extent. Hulls get their margin added outside the points,
// so theirs is small.
#include "engine/physics/detail/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/log.h"

namespace pw::detail {
namespace {

constexpr btScalar kDefaultMargin = 0.04f;
constexpr btScalar kHullMargin = 0.005f;

float MaxOf(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The raw pointer is taken before ownership moves into storage, and stays valid because the shape
// itself is not relocated when the vector grows.
template <class S>
btCollisionShape* Keep(Body& storage, std::unique_ptr<S> shape) {
    btCollisionShape* raw = shape.get();
    storage.shapes.push_back(std::move(shape));
    return raw;
}

// Half extents of 0.5, 0.05 and 0.5 give a margin of 0.05 x 0.2 = 0.01; from a smallest half
// extent of 0.2 upwards the default 0.04 applies.
void CapMargin(btConvexInternalShape& s, const btVector3& halfExtents) {
    btScalar smallest = std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()});
    s.setMargin(std::min(kDefaultMargin, smallest * btScalar(0.2)));
}

}  // namespace

btCollisionShape* BuildShape(const ColliderShape& shape, const Vec3& scale, Body& storage) {
    // The primitives are symmetric, so a mirroring (negative) scale only matters by its size.
    // Hulls and meshes use the signed scale below, so their points really are mirrored.
    const Vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ShapeKind::Sphere:
            // A Bullet sphere cannot become an ellipsoid, so the largest scale wins: radius 0.5 at
            // scale (1, 3, 2) becomes 1.5.
            return Keep(storage, std::make_unique<btSphereShape>(shape.radius * std::max({s.x, s.y, s.z})));
        case ShapeKind::Cuboid: {
            btVector3 half = ToBt(shape.size * s * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            CapMargin(*box, half);
            return Keep(storage, std::move(box));
        }
        case ShapeKind::Capsule: {
            int axis = std::clamp(shape.axis, 0, 2);
            // The section stays round, so the larger of the two scales across the axis sets the
            // radius, while the one along it sets the height.
            float radialScale = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
            float r = shape.radius * radialScale;
            // Bullet wants the length between the cap centres, not tip to tip: height 2 with
            // radius 0.5 leaves 1. If the caps alone exceed the height, the clamp leaves a sphere
            // of radius r.
            float straight = std::max(0.0f, shape.height * s[axis] - 2.0f * r);
            if (axis == 0) return Keep(storage, std::make_unique<btCapsuleShapeX>(r, straight));
            if (axis == 2) return Keep(storage, std::make_unique<btCapsuleShapeZ>(r, straight));
            return Keep(storage, std::make_unique<btCapsuleShape>(r, straight));
        }
        case ShapeKind::Cylinder: {
            int axis = std::clamp(shape.axis, 0, 2);
            float radialScale = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
            float r = shape.radius * radialScale;
            float hh = 0.5f * shape.height * s[axis];
            btVector3 half(r, r, r);
            // Bullet takes a cylinder as half extents on all three axes, so the slot along its
            // axis trades the radius for half the height.
            half[axis] = hh;
            std::unique_ptr<btCylinderShape> cyl;
            if (axis == 0)
                cyl = std::make_unique<btCylinderShapeX>(half);
            else if (axis == 2)
                cyl = std::make_unique<btCylinderShapeZ>(half);
            else
                cyl = std::make_unique<btCylinderShape>(half);
            CapMargin(*cyl, half);
            return Keep(storage, std::move(cyl));
        }
        case ShapeKind::ConvexHull: {
            if (!shape.mesh || shape.mesh->vertices.empty()) {
                Log::Warning("ConvexHullCollider without points is left out of the physics world");
                return nullptr;
            }
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update for each point; the single recalculation
            // after the loop is then required, or the hull would keep outdated bounds.
            for (const Vec3& p : shape.mesh->vertices) hull->addPoint(ToBt(p * scale), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            return Keep(storage, std::move(hull));
        }
        case ShapeKind::Mesh: {
            if (!shape.mesh || shape.mesh->indices.size() < 3 || shape.mesh->vertices.empty()) {
                Log::Warning("MeshCollider without triangles is left out of the physics world");
                return nullptr;
            }
            const MeshData& m = *shape.mesh;
            // Bullet will keep pointers into these buffers, so they live in the body. A later mesh
            // may grow the outer vector, but moving an inner vector leaves its elements where they
            // are.
            std::vector<btScalar>& verts = storage.vertexData.emplace_back();
            verts.reserve(m.vertices.size() * 3);
            for (const Vec3& v : m.vertices) {
                Vec3 p = v * scale;
                verts.insert(verts.end(), {p.x, p.y, p.z});
            }
            std::vector<int>& idx = storage.indexData.emplace_back();
            // Drops an incomplete last triangle: 8 indices become 6, two triangles.
            size_t count = m.indices.size() / 3 * 3;
            for (size_t i = 0; i < count; ++i) {
                // Checked here because Bullet follows indices into the vertex buffer without a
                // bounds test.
                if (m.indices[i] >= m.vertices.size()) {
                    Log::Warning("MeshCollider with an index past its vertices is left out of the physics world");
                    return nullptr;
                }
                idx.push_back(static_cast<int>(m.indices[i]));
            }
            // The array stores raw pointers and does not copy, so it is created only after both
            // buffers have reached their final size. The strides are in bytes, for three tightly
            // packed values.
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(count / 3), idx.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(m.vertices.size()), verts.data(), static_cast<int>(3 * sizeof(btScalar)));
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            // The mesh shape refers to this array, so the array is kept too; moving its owner does
            // not change its address.
            storage.meshes.push_back(std::move(array));
            return Keep(storage, std::move(mesh));
        }
    }
    return nullptr;
}

btScalar SmallestHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    // With the identity transform the box is in the shape's own frame, margin included: a 2 x 0.2
    // x 1 cuboid yields 0.1.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * btScalar(0.5);
    return std::min({half.x(), half.y(), half.z()});
}

}  // namespace pw::detail


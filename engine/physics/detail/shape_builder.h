// Turns a collider's shape description into a Bullet shape at a given object scale. The shape
// (and any mesh data it points into) is stored in the body, which outlives it.
#pragma once

#include "engine/physics/collider_shape.h"
#include "engine/physics/detail/body.h"

namespace pw::detail {

// Null (and a logged warning) for a shape that cannot be built, such as an empty mesh.
btCollisionShape* BuildShape(const ColliderShape& shape, const Vec3& scale, Body& storage);

// The smallest half extent of a shape: how far a body may move in one step before it needs a
// swept test.
btScalar SmallestHalfExtent(const btCollisionShape& shape);

}  // namespace pw::detail

// A capsule collider along one local axis; `height` is tip to tip.
#pragma once

#include "engine/physics/axial_collider.h"

namespace pw {

class CapsuleCollider final : public AxialCollider<ShapeKind::Capsule> {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1)
        : AxialCollider(radius, height, axis) {}
};

}  // namespace pw

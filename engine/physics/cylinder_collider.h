// A cylinder collider along one local axis (the hot plate is one).
#pragma once

#include "engine/physics/axial_collider.h"

namespace pw {

class CylinderCollider final : public AxialCollider<ShapeKind::Cylinder> {
public:
    explicit CylinderCollider(float radius = 0.5f, float height = 1.0f, int axis = 1)
        : AxialCollider(radius, height, axis) {}
};

}  // namespace pw

// The plate turn, per frame and not scaled by frame time: the game runs at a fixed 60 frames per
// second.
#include "game/production/plane.h"

#include "engine/core/field_writer.h"
#include "engine/core/transform.h"
#include "game/production/rod.h"

namespace pw {

void Plane::Update() {
    const Rod* rod = Rod::instance.get();
    RotSpeedPlane = (rod ? rod->RotSpeed : 0.0f) * 0.25f;
    transform().Rotate(Vec3(0.0f, -RotSpeedPlane, 0.0f));
}

void Plane::DescribeFields(FieldWriter& out) const {
    out.Field("RotSpeedPlane", RotSpeedPlane);
}

}  // namespace pw

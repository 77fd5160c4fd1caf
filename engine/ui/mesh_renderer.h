// What the desktop renderer draws for a scene object: a unit shape (scaled by the Transform) or a
// named composite / custom mesh, in a colour. Data only; nothing is drawn headless.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/math.h"

namespace pw {

enum class MeshShape { Sphere, Box, Cylinder, Capsule, Disc, Custom };

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshShape s, Vec4 c = Vec4(1.0f)) : shape(s), color(c) {}

    MeshShape shape = MeshShape::Box;
    std::string meshId;  // for MeshShape::Custom: the renderer's name of the mesh
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool visible = true;

    void DescribeFields(FieldWriter& out) const override {
        out.Field("shape", shape);
        out.Field("meshId", meshId);
        out.Field("color", color);
        out.Field("visible", visible);
    }
};

}  // namespace pw

// The hot plate: a turning disc with the "Plane" heat volume just above it, a wall round its back
// and sides, two border walls across its front that the swipe opens, the edge volume that marks
// corn falling off the plate for the box, and a floor far below that removes anything lost.
#include <cmath>
#include <string>

#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/mesh_renderer.h"
#include "game/foundation/scene_ids.h"
#include "game/production/plane.h"
#include "game/production/plate_borders.h"
#include "game/production/popcorn_triggers.h"

namespace pw::machine {

namespace {

// A dark iron plate so that yellow kernels and cream corn stand out on it, on a bright toy-red
// stand; the walls are faint glass so that the corn behind them stays readable.
const Vec4 kIron{0.36f, 0.30f, 0.30f, 1.0f};
const Vec4 kStandRed{0.86f, 0.24f, 0.20f, 1.0f};
const Vec4 kStandTrim{0.93f, 0.90f, 0.86f, 1.0f};
const Vec4 kGlass{0.88f, 0.95f, 1.00f, 0.22f};

// An arc of wall segments from `fromDegrees` over `spanDegrees`, one kinematic body on `layer`, so
// that the game manager can switch a whole wall's layer at once.
void BuildWall(GameObject& border, float fromDegrees, float spanDegrees, int segments, int layer) {
    border.set_layer(layer);
    border.AddComponent<Rigidbody>().set_isKinematic(true);
    const float r = kPlateRadius + 0.5f * kBorderThickness;
    const float step = spanDegrees / static_cast<float>(segments);
    // Segments overlap a little so that no kernel slips through a joint.
    const float length = 2.0f * r * std::tan(glm::radians(0.5f * step)) + 0.04f;
    for (int i = 0; i < segments; ++i) {
        const float a = fromDegrees + (static_cast<float>(i) + 0.5f) * step;
        GameObject& seg = GameObject::Create("Segment " + std::to_string(i), &border.transform());
        seg.transform().SetLocalPosition(
            {r * std::sin(glm::radians(a)), 0.5f * kBorderHeight, r * std::cos(glm::radians(a))});
        seg.transform().SetLocalEulerAngles({0.0f, a, 0.0f});
        const Vec3 size(length, kBorderHeight, kBorderThickness);
        seg.AddComponent<CuboidCollider>(size);
        AddModel(seg, "Wall Model", static_cast<int>(MeshShape::Box), size, kGlass);
    }
}

}  // namespace

void BuildHotPlate(GameObject& root) {
    GameObject& plate = GameObject::Create("Plate", &root.transform());
    // Kinematic: the plate turn moves it and its friction carries the corn round.
    plate.AddComponent<Rigidbody>().set_isKinematic(true);
    plate.AddComponent<CylinderCollider>(kPlateRadius, kPlateThickness).set_center({0.0f, -0.5f * kPlateThickness, 0.0f});
    plate.AddComponent<Plane>();
    // The tray mesh's floor top is at y = 0 like the collider's; its rim stays below the walls.
    AddModel(plate, "Plate Model", static_cast<int>(MeshShape::Custom),
             {2.0f * kPlateRadius, 2.0f, 2.0f * kPlateRadius}, kIron).GetComponent<MeshRenderer>()->meshId = "plate";

    GameObject& heat = GameObject::Create("Heat Zone", &plate.transform());
    heat.set_tag(scene::tag::kPlane);
    // A corn sensor, which the walls and the rod do not meet: they stand in the volume's bounding
    // box for good, and the trigger test of each wall segment against the turning cylinder was a
    // tenth of the whole step at the machine's peak, for overlaps nobody heeds.
    heat.set_layer(scene::layer::kCornSensor);
    auto& zone = heat.AddComponent<CylinderCollider>(kPlateRadius - 0.02f, kHeatZoneHeight);
    zone.set_center({0.0f, 0.5f * kHeatZoneHeight, 0.0f});
    zone.set_isTrigger(true);

    // The back and sides always hold the corn; the two borders the swipe opens are the halves of
    // the front arc over the slides (angle 180 faces -z, the camera and the box).
    const float openFrom = 180.0f - 0.5f * kFrontOpeningDegrees;
    const float halfOpening = 0.5f * kFrontOpeningDegrees;
    GameObject& back = GameObject::Create("Back Wall", &root.transform());
    // The back wall is never switched: a machine part, which the corn's sensors do not meet. The
    // two borders hold the corn on the layer the game manager switches them between.
    BuildWall(back, openFrom + kFrontOpeningDegrees, 360.0f - kFrontOpeningDegrees, kBackWallSegments,
              scene::layer::kMachine);
    GameObject& borderA = GameObject::Create("Border A", &root.transform());
    GameObject& borderB = GameObject::Create("Border B", &root.transform());
    BuildWall(borderA, openFrom, halfOpening, kFrontBorderSegments, scene::layer::kBorderHold);
    BuildWall(borderB, 180.0f, halfOpening, kFrontBorderSegments, scene::layer::kBorderHold);
    PlateBorders& link = root.AddComponent<PlateBorders>();
    link.first = &borderA;
    link.second = &borderB;

    // Below the rim: corn that leaves the plate passes it on its way down to the slides.
    GameObject& edge = GameObject::Create("Plate Edge", &root.transform());
    edge.set_layer(scene::layer::kCornSensor);  // the slides stand in it
    auto& ring = edge.AddComponent<CylinderCollider>(kPlateRadius + 2.0f, 0.3f);
    ring.set_center({0.0f, -kPlateThickness - 0.6f, 0.0f});
    ring.set_isTrigger(true);
    edge.AddComponent<EdgeController>();

    GameObject& floor = GameObject::Create("Lost Corn Floor", &root.transform());
    floor.transform().SetLocalPosition({0.0f, -20.0f, 0.0f});
    floor.AddComponent<CuboidCollider>(Vec3(60.0f, 1.0f, 60.0f)).set_isTrigger(true);
    floor.AddComponent<DestroyerController>().sweepBelow = true;  // also what the rod flings past its edge

    // The machine's base: a wide drum under the plate and a pale band just under its rim.
    AddModel(root, "Stand", static_cast<int>(MeshShape::Cylinder), {5.2f, 1.6f, 5.2f}, kStandRed, {0.0f, -1.15f, 0.0f});
    AddModel(root, "Stand Band", static_cast<int>(MeshShape::Cylinder), {5.5f, 0.14f, 5.5f}, kStandTrim, {0.0f, -0.3f, 0.0f});
}

GameObject& AddModel(GameObject& parent, const char* name, int shape, const Vec3& size, const Vec4& color,
                     const Vec3& offset) {
    GameObject& model = GameObject::Create(name, &parent.transform());
    model.transform().SetLocalPosition(offset);
    model.transform().SetLocalScale(size);
    model.AddComponent<MeshRenderer>(static_cast<MeshShape>(shape), color);
    return model;
}

}  // namespace pw::machine

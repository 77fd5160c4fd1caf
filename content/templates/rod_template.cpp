// The stirrer rod: a hub on the plate's axis and nine arm children, the first shown from the
// start, the others shown by the arms upgrade. Arms are spread so that each next one fills the
// widest gap left.
#include <string>

#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/mesh_renderer.h"
#include "game/production/rod.h"

namespace pw::machine {

namespace {
// A bright red stirrer reads against the dark plate and the cream corn.
const Vec4 kRodColour{0.92f, 0.22f, 0.18f, 1.0f};
const Vec4 kHubCap{0.96f, 0.86f, 0.30f, 1.0f};
// Arm i points at kArmOrder[i] x 40 degrees.
constexpr int kArmOrder[kRodArms] = {0, 4, 7, 2, 5, 8, 3, 6, 1};
}  // namespace

void BuildRod(GameObject& root, const ProductionAssets& assets) {
    // Kinematic, turned about the vertical axis only by the rod's drive: corn cannot tip it.
    root.set_layer(scene::layer::kMachine);
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.set_isKinematic(true);
    root.AddComponent<CylinderCollider>(0.18f, 0.5f).set_center({0.0f, 0.25f, 0.0f});

    Rod& rod = root.AddComponent<Rod>();
    rod.rb = &rb;
    rod.legData = assets.legData;
    rod.speedData = assets.speedData;
    rod.RotSpeed = assets.speedData ? assets.speedData->value : 0.8f;
    if (assets.tuning) {
        rod.maxSpeed = assets.tuning->rodMaxSpeed;
        rod.decay = assets.tuning->rodDecay;
    }

    // The children, in order, are the arms: nothing else goes under the rod.
    for (int i = 0; i < kRodArms; ++i) {
        GameObject& arm = GameObject::Create("Arm " + std::to_string(i), &root.transform());
        arm.transform().SetLocalEulerAngles({0.0f, 40.0f * static_cast<float>(kArmOrder[i]), 0.0f});
        const Vec3 size(kArmThickness, kArmHeight, kArmLength - 0.2f);
        const Vec3 centre(0.0f, 0.5f * kArmHeight + 0.01f, 0.2f + 0.5f * size.z);
        arm.AddComponent<CuboidCollider>(size).set_center(centre);
        AddModel(arm, "Arm Model", static_cast<int>(MeshShape::Box), size, kRodColour, centre);
        arm.SetActive(i == 0);
    }
    GameObject& hub = AddModel(root, "Hub Model", static_cast<int>(MeshShape::Cylinder), {0.36f, 0.5f, 0.36f}, kRodColour,
                               {0.0f, 0.25f, 0.0f});
    // A knob on top; a child of the hub model, so the rod's own children stay the arms and the hub.
    AddModel(hub, "Hub Cap", static_cast<int>(MeshShape::Sphere), {1.1f, 0.5f, 1.1f}, kHubCap, {0.0f, 0.5f, 0.0f});
    // The hub model is the rod's last child, after the arms, so that arm i stays child i.

    if (assets.onUpgradeMade) {
        VoidEventListener& listener = root.AddComponent<VoidEventListener>();
        listener.Event = assets.onUpgradeMade;
        listener.Response.AddNoArgs(Ref<Rod>(rod), &Rod::OnUpgradeMade, "Rod.OnUpgradeMade");
    }
}

}  // namespace pw::machine

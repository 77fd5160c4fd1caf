// The ring that rides down a dispenser's track with each kernel; it meets only ring destroyers.
#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/mesh_renderer.h"
#include "game/foundation/scene_ids.h"
#include "game/production/ring_path_controller.h"

namespace pw::machine {

void BuildRing(GameObject& root) {
    root.set_tag(scene::tag::kRingMove);
    root.set_layer(kRingLayer);
    root.AddComponent<Rigidbody>().set_isKinematic(true);
    root.AddComponent<SphereCollider>(0.12f).set_isTrigger(true);
    RingPathController& follower = root.AddComponent<RingPathController>();
    follower.endOfPath = EndOfPath::Stop;
    follower.speed = 5.0f;
    // Flat and wide, facing along the track (forward is +z).
    GameObject& model = AddModel(root, "Ring Model", static_cast<int>(MeshShape::Cylinder), {0.34f, 0.04f, 0.34f},
                                 Vec4(0.95f, 0.80f, 0.20f, 1.0f));
    model.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

}  // namespace pw::machine

// Dispenser templates for merge levels 0 to 3. Built in the dispenser's own frame, +z facing the
// plate's axis (the dispenser turns that way before its first frame): the nozzle on top, a track
// curving forward and down over the plate with the x-gate, the heat trigger, the ring destroyer
// and the track end along it.
#include <string>
#include <vector>

#include "content/templates/machine_layout.h"
#include "content/templates/template_builders.h"
#include "engine/path/path_component.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/particle_marker.h"
#include "engine/ui/world_text.h"
#include "game/foundation/scene_ids.h"
#include "game/production/destroy_ring_controller.h"
#include "game/production/dispenser_controller.h"
#include "game/production/gate_controller.h"
#include "game/production/path_stop.h"
#include "game/production/test_starter.h"

namespace pw::machine {

namespace {

const Vec4 kLevelColour[4] = {
    {0.30f, 0.65f, 0.95f, 1.0f}, {0.35f, 0.85f, 0.45f, 1.0f}, {0.95f, 0.55f, 0.20f, 1.0f}, {0.75f, 0.35f, 0.90f, 1.0f}};
const Vec4 kSteel{0.72f, 0.72f, 0.76f, 1.0f};
const Vec4 kChute{0.88f, 0.88f, 0.92f, 1.0f};
const Vec4 kHopperKernels{0.96f, 0.78f, 0.26f, 1.0f};
constexpr float kNozzleHeight = 1.5f;

// The track, from the nozzle to the end over the plate (the slot stands kSlotRadius from the axis).
BezierPath TrackPath() {
    return BezierPath::Through({{0.0f, kNozzleHeight, 0.0f},
                                {0.0f, kNozzleHeight - 0.05f, 1.2f},
                                {0.0f, 1.15f, 2.4f},
                                {0.0f, 0.8f, 3.6f}},
                               false);
}

// A trigger box placed on the track at `distance`, turned along it.
GameObject& TrackTrigger(GameObject& track, const BezierPath& path, const char* name, float distance, const Vec3& size) {
    GameObject& t = GameObject::Create(name, &track.transform());
    t.set_layer(scene::layer::kCornSensor);  // the kernels riding the track are what it acts on
    t.transform().SetLocalPosition(path.PointAtDistance(distance, EndOfPath::Stop));
    t.transform().SetLocalRotation(path.RotationAtDistance(distance, EndOfPath::Stop));
    t.AddComponent<CuboidCollider>(size).set_isTrigger(true);
    return t;
}

}  // namespace

void BuildDispenser(GameObject& root, int level, const ProductionAssets& assets) {
    DispenserController& controller = root.AddComponent<DispenserController>();
    controller.dispenserLevel = level;
    controller.dispenserData = assets.dispenserData;

    // A funnel of the level's colour, heaped with kernels, on a post behind it.
    GameObject& body = AddModel(root, "Body", static_cast<int>(MeshShape::Custom), {1.0f, 1.1f, 1.0f}, kLevelColour[level],
                                {0.0f, kNozzleHeight + 0.15f, 0.0f});
    body.GetComponent<MeshRenderer>()->meshId = "dispenser";
    AddModel(root, "Hopper Kernels", static_cast<int>(MeshShape::Sphere), {0.84f, 0.22f, 0.84f}, kHopperKernels,
             {0.0f, kNozzleHeight + 1.18f, 0.0f});
    AddModel(root, "Post", static_cast<int>(MeshShape::Cylinder), {0.14f, 3.6f, 0.14f}, kSteel, {0.0f, 0.6f, -0.52f});
    GameObject& nozzle = GameObject::Create("Nozzle", &root.transform());
    nozzle.transform().SetLocalPosition({0.0f, kNozzleHeight, 0.0f});
    AddModel(nozzle, "Nozzle Model", static_cast<int>(MeshShape::Cylinder), {0.3f, 0.2f, 0.3f},
             Vec4(0.3f, 0.3f, 0.32f, 1.0f), {0.0f, 0.1f, 0.0f});
    GameObject& ringSpawn = GameObject::Create("Ring Spawn", &root.transform());
    ringSpawn.transform().SetLocalPosition({0.0f, kNozzleHeight, 0.0f});

    const BezierPath path = TrackPath();
    const float length = path.length();
    GameObject& track = GameObject::Create("Track", &root.transform());
    PathComponent& trackPath = track.AddComponent<PathComponent>(path);
    // A chute round the path (the kernels ride on its centre line), in overlapping pieces that
    // follow the curve; the path itself shows as a thin guide rod along the chute's floor.
    constexpr int kChutePieces = 12;
    for (int i = 0; i < kChutePieces; ++i) {
        const float d = length * (static_cast<float>(i) + 0.5f) / kChutePieces;
        GameObject& chute = AddModel(track, "Chute", static_cast<int>(MeshShape::Custom),
                                     {0.34f, 0.34f, 1.12f * length / kChutePieces}, kChute, path.PointAtDistance(d, EndOfPath::Stop));
        chute.GetComponent<MeshRenderer>()->meshId = "track";
        chute.transform().SetLocalRotation(path.RotationAtDistance(d, EndOfPath::Stop));
    }
    track.AddComponent<MeshRenderer>(MeshShape::Custom, kSteel).meshId = "path-tube";

    // The x-gate, shown only while the gates are open.
    GameObject& gate = TrackTrigger(track, path, "X Gate", 0.9f, {0.7f, 0.7f, 0.15f});
    GateController& gateController = gate.AddComponent<GateController>();
    // No tuning loaded: a gate that copies nothing, which the missing-data error explains.
    gateController.xCorn = assets.tuning ? assets.tuning->gateFactor : 1;
    AddModel(gate, "Gate Frame", static_cast<int>(MeshShape::Box), {0.7f, 0.7f, 0.05f}, Vec4(0.2f, 0.9f, 0.4f, 0.4f));
    GameObject& label = GameObject::Create("Label", &gate.transform());
    label.transform().SetLocalPosition({0.0f, 0.55f, 0.0f});
    WorldText& text = label.AddComponent<WorldText>(std::to_string(gateController.xCorn) + "X");
    text.fontSize = 0.35f;
    gateController.xText = &text;
    gate.SetActive(false);

    TrackTrigger(track, path, "Heat Start", length - 1.2f, {0.5f, 0.5f, 0.3f}).AddComponent<TestStarter>();

    GameObject& ringEnd = TrackTrigger(track, path, "Ring Destroyer", length - 0.55f, {0.5f, 0.5f, 0.1f});
    ringEnd.set_tag(scene::tag::kDestroyRing);
    ringEnd.set_layer(kRingLayer);

    GameObject& end = TrackTrigger(track, path, "Track End", length - 0.25f, {0.4f, 0.4f, 0.3f});
    PathStop& stop = end.AddComponent<PathStop>();
    GameObject& drop = GameObject::Create("Drop Point", &track.transform());
    drop.transform().SetLocalPosition(path.PointAtDistance(length, EndOfPath::Stop) + Vec3(0.0f, -0.35f, 0.15f));
    stop.spawnPoint = &drop.transform();
    GameObject& burst = GameObject::Create("Drop Burst", &drop.transform());
    burst.AddComponent<ParticleMarker>("drop burst").playOnEnable = true;
    burst.SetActive(false);
    stop.particle = &burst;

    controller.dispenser = &nozzle.transform();
    controller.Insring = &ringSpawn;
    controller.xGate = &gate;
    controller.path = &trackPath;
    controller.Ring = Runtime::Current().LoadTemplate(kRingPath);

    if (assets.onGateActivated && assets.onGateDeactivated) {
        VoidEventListener& on = root.AddComponent<VoidEventListener>();
        on.Event = assets.onGateActivated;
        on.Response.AddNoArgs(Ref<DispenserController>(controller), &DispenserController::OnGateActivated,
                              "DispenserController.OnGateActivated");
        VoidEventListener& off = root.AddComponent<VoidEventListener>();
        off.Event = assets.onGateDeactivated;
        off.Response.AddNoArgs(Ref<DispenserController>(controller), &DispenserController::OnGateDeactivated,
                               "DispenserController.OnGateDeactivated");
    }
}

}  // namespace pw::machine

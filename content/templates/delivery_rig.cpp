#include "content/templates/delivery_rig.h"

#include <cmath>

#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/delivery_layout.h"
#include "content/templates/template_builders.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/particle_marker.h"
#include "game/delivery/box_controller.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/level_data.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/upgrade_data.h"
#include "game/production/popcorn_triggers.h"

namespace pw::delivery {

namespace {

const Vec4 kSweeperColour{0.30f, 0.62f, 0.95f, 1.0f};
const Vec4 kRailColour{0.95f, 0.95f, 0.92f, 1.0f};
const Vec4 kBoxColour{0.92f, 0.20f, 0.22f, 1.0f};
const Vec4 kBoxStripe{1.0f, 0.97f, 0.90f, 1.0f};
constexpr float kRailHeight = 0.35f;
constexpr float kRailThickness = 0.1f;

// A solid block of the rig with its drawn model.
void AddBlock(GameObject& parent, const char* name, const Vec3& centre, const Vec3& size, const Vec3& eulerDegrees,
              const Vec4& colour) {
    GameObject& block = GameObject::Create(name, &parent.transform());
    block.transform().SetLocalPosition(centre);
    block.transform().SetLocalEulerAngles(eulerDegrees);
    block.AddComponent<CuboidCollider>(size);
    machine::AddModel(block, "Model", static_cast<int>(MeshShape::Box), size, colour);
}

Vec4 Shade(const Vec4& colour, float factor) { return Vec4(Vec3(colour) * factor, colour.w); }
Vec4 Lighten(const Vec4& colour, float amount) { return Vec4(glm::mix(Vec3(colour), Vec3(1.0f), amount), colour.w); }

// What the chute looks like, drawn over its colliders and from the same measures (its centre,
// tilt and length, the rails'): a floor shaded from deep at its walls to light down the middle,
// as a trough catches the light, sides that flare out from the rails' tops in a deeper shade
// with a pale rounded rim along their edges, and the slab's thickness under it. Models only: the
// corn rides on the colliders alone.
void AddChuteLook(GameObject& slides, const Vec3& centre, float tilt, float length, const Vec4& colour) {
    GameObject& look = GameObject::Create("Chute Look", &slides.transform());
    look.transform().SetLocalPosition(centre);
    look.transform().SetLocalEulerAngles({-tilt, 0.0f, 0.0f});
    const int box = static_cast<int>(MeshShape::Box);
    constexpr float kFloorTop = 0.04f;  // half the chute slab's thickness
    constexpr float kSkin = 0.004f;     // each band of the floor's shading lies just on the one under it
    constexpr int kBands = 7;
    for (int band = 0; band < kBands; ++band) {
        const float t = static_cast<float>(band) / static_cast<float>(kBands - 1);  // 0 at the walls, 1 in the middle
        const float width = kChuteWidth * (1.0f - 0.8f * t);
        const Vec4 shade = t < 0.85f ? Shade(colour, 0.74f + 0.3f * t) : Lighten(colour, 0.18f);
        machine::AddModel(look, "Floor Band", box, {width, kSkin, length}, shade,
                          {0.0f, kFloorTop + kSkin * (static_cast<float>(band) + 0.5f), 0.0f});
    }
    constexpr float kFlareDegrees = 32.0f;
    constexpr float kFlareWidth = 0.45f;
    const float flare = glm::radians(kFlareDegrees);
    const float hingeX = 0.5f * kChuteWidth + kRailThickness;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 hinge(side * hingeX, kRailHeight - kFloorTop, 0.0f);
        const Vec3 outward(side * std::cos(flare), std::sin(flare), 0.0f);
        GameObject& wall = machine::AddModel(look, "Side", box, {kFlareWidth, 0.06f, length}, Shade(colour, 0.62f),
                                             hinge + outward * (0.5f * kFlareWidth));
        wall.transform().SetLocalEulerAngles({0.0f, 0.0f, side * kFlareDegrees});
        GameObject& rim = machine::AddModel(look, "Rim", static_cast<int>(MeshShape::Cylinder), {0.16f, length, 0.16f},
                                            Lighten(kRailColour, 0.5f), hinge + outward * kFlareWidth);
        rim.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // The side's outer face down to the slab's underside, so the trough has a body.
        const float drop = kRailHeight + 0.3f + std::sin(flare) * kFlareWidth;
        machine::AddModel(look, "Side Skirt", box, {0.06f, drop, length}, Shade(colour, 0.45f),
                          {side * (hingeX + std::cos(flare) * kFlareWidth), std::sin(flare) * kFlareWidth + kRailHeight - kFloorTop - 0.5f * drop, 0.0f});
    }
    const float outerWidth = 2.0f * (hingeX + std::cos(flare) * kFlareWidth);
    machine::AddModel(look, "Underside", box, {outerWidth, 0.24f, length}, Shade(colour, 0.5f), {0.0f, -kFloorTop - 0.12f, 0.0f});
}

GameObject& AddMarker(const char* name, const Vec3& position) {
    GameObject& marker = GameObject::Create(name);
    marker.transform().SetPosition(position);
    return marker;
}

GameObject& AddSweeper() {
    GameObject& sweeper = GameObject::Create("Sweeper");
    sweeper.set_layer(scene::layer::kMachine);
    sweeper.transform().SetPosition(kSweeperThird);  // where every path ends
    // Kinematic: the path moves it and it pushes the corn; it passes through the rod's arms.
    sweeper.AddComponent<Rigidbody>().set_isKinematic(true);
    sweeper.AddComponent<CuboidCollider>(kSweeperSize);
    machine::AddModel(sweeper, "Sweeper Model", static_cast<int>(MeshShape::Box), kSweeperSize, kSweeperColour);
    return sweeper;
}

GameObject& AddBox(GameAssets& game) {
    GameObject& box = GameObject::Create("Box");
    box.set_layer(scene::layer::kMachine);
    box.transform().SetPosition(PopcornSwiperManager::kBoxRest);
    // Kinematic: its moves carry the corn in it by contact.
    box.AddComponent<Rigidbody>().set_isKinematic(true);
    const Vec3 s = kBoxSize;
    const float t = kBoxWall;
    AddBlock(box, "Floor", {0.0f, 0.5f * t, 0.0f}, {s.x, t, s.z}, Vec3(0.0f), kBoxColour);
    AddBlock(box, "Front Wall", {0.0f, 0.5f * s.y, -0.5f * (s.z - t)}, {s.x, s.y, t}, Vec3(0.0f), kBoxColour);
    AddBlock(box, "Back Wall", {0.0f, 0.5f * s.y, 0.5f * (s.z - t)}, {s.x, s.y, t}, Vec3(0.0f), kBoxColour);
    AddBlock(box, "Left Wall", {-0.5f * (s.x - t), 0.5f * s.y, 0.0f}, {t, s.y, s.z}, Vec3(0.0f), kBoxColour);
    AddBlock(box, "Right Wall", {0.5f * (s.x - t), 0.5f * s.y, 0.0f}, {t, s.y, s.z}, Vec3(0.0f), kBoxColour);
    // A pale band round the front, so the box reads as a popcorn box from the camera.
    machine::AddModel(box, "Stripe", static_cast<int>(MeshShape::Box), {s.x + 0.02f, 0.25f, t + 0.02f}, kBoxStripe,
                      {0.0f, 0.7f * s.y, -0.5f * (s.z - t)});

    GameObject& intake = GameObject::Create("Intake", &box.transform());
    intake.set_layer(scene::layer::kCornSensor);
    intake.transform().SetLocalPosition({0.0f, 0.5f * s.y, 0.0f});
    intake.AddComponent<CuboidCollider>(Vec3(s.x - 2.0f * t, s.y - t, s.z - 2.0f * t)).set_isTrigger(true);

    GameObject& stars = GameObject::Create("Star Burst", &box.transform());
    stars.transform().SetLocalPosition({0.0f, s.y + 0.3f, 0.0f});
    stars.transform().SetLocalScale(Vec3(2.5f));
    stars.AddComponent<ParticleMarker>("stars").playOnEnable = true;
    stars.SetActive(false);

    BoxController& controller = box.AddComponent<BoxController>();
    controller.starParticle = Ref<GameObject>(stars);
    controller.incomeData = &game.assets.Get<UpgradeData>(content::assets::kIncome);
    return box;
}

// Where the carried-off box stops: the corn in it is removed there.
void AddBoxDump() {
    GameObject& dump = GameObject::Create("Box Dump");
    dump.set_layer(scene::layer::kCornSensor);
    dump.transform().SetPosition(
        {PopcornSwiperManager::kBoxOutX, PopcornSwiperManager::kBoxRest.y + 0.5f * kBoxSize.y, PopcornSwiperManager::kBoxRest.z});
    dump.AddComponent<CuboidCollider>(kBoxSize + Vec3(1.0f, 1.0f, 1.0f)).set_isTrigger(true);
    dump.AddComponent<BoxDestroy>();
}

}  // namespace

GameObject& BuildSlides(Transform& level, const Vec4& colour) {
    GameObject& slides = GameObject::Create("Slides", &level);
    slides.set_layer(scene::layer::kMachine);
    slides.set_tag(scene::tag::kSlide);
    slides.transform().SetLocalPosition({0.0f, kSlideLoweredY, 0.0f});
    slides.AddComponent<Rigidbody>().set_isKinematic(true);

    const float dz = kChuteBottomZ - kChuteTopZ;
    const float dy = kChuteBottomY - kChuteTopY;
    const float length = std::sqrt(dz * dz + dy * dy);
    // Tipped about x so that its far end points down towards the box.
    const float tilt = glm::degrees(std::atan2(-dy, -dz));
    const Vec3 centre(0.0f, 0.5f * (kChuteTopY + kChuteBottomY), 0.5f * (kChuteTopZ + kChuteBottomZ));
    AddBlock(slides, "Chute", centre, {kChuteWidth, 0.08f, length}, {-tilt, 0.0f, 0.0f}, colour);
    AddChuteLook(slides, centre, tilt, length, colour);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 rail = centre + Vec3(side * 0.5f * (kChuteWidth + kRailThickness), 0.5f * kRailHeight, 0.0f);
        AddBlock(slides, side < 0 ? "Left Rail" : "Right Rail", rail, {kRailThickness, kRailHeight, length},
                 {-tilt, 0.0f, 0.0f}, kRailColour);
    }
    // Over the chute's lower half only, below the plate's edge volume: a piece is marked there
    // after the edge has taken it off the pop list, and only a piece that somehow missed the edge
    // is marked here (marked first, the edge would leave it listed on a plate it has left).
    GameObject& trigger = GameObject::Create("Slide Trigger", &slides.transform());
    trigger.set_layer(scene::layer::kCornSensor);
    const Vec3 top(0.0f, kChuteTopY, kChuteTopZ);
    const Vec3 bottom(0.0f, kChuteBottomY, kChuteBottomZ);
    trigger.transform().SetLocalPosition(top + 0.75f * (bottom - top) + Vec3(0.0f, 0.3f, 0.0f));
    trigger.transform().SetLocalEulerAngles({-tilt, 0.0f, 0.0f});
    trigger.AddComponent<CuboidCollider>(Vec3(kChuteWidth, 0.5f, 0.5f * length)).set_isTrigger(true);
    trigger.AddComponent<SlideTriggerScript>();
    return slides;
}

PopcornSwiperManager& AddDeliveryRig(GameAssets& game, Camera& camera) {
    GameObject& object = GameObject::Create("PopcornSwiperManager");
    PopcornSwiperManager& manager = object.AddComponent<PopcornSwiperManager>();
    manager.Swiper = Ref<GameObject>(AddSweeper());
    manager.pos1 = Ref<Transform>(AddMarker("Sweep 1", kSweeperFirst).transform());
    manager.pos2 = Ref<Transform>(AddMarker("Sweep 2", kSweeperSecond).transform());
    manager.pos3 = Ref<Transform>(AddMarker("Sweep 3", kSweeperThird).transform());
    manager.thingspos1 = Ref<Transform>(AddMarker("Slides Raised", {0.0f, kSlideRaisedY, 0.0f}).transform());
    manager.thingspos2 = Ref<Transform>(AddMarker("Slides Lowered", {0.0f, kSlideLoweredY, 0.0f}).transform());
    manager.Box = Ref<GameObject>(AddBox(game));
    AddBoxDump();
    manager.BoxEase = Ease::OutQuad;
    // No overshoot: the chute's raised top sits just under the plate, and a rise past it came up
    // through the plate and threw corn off before the borders opened.
    manager.SlideEase = Ease::OutCubic;
    manager.Camera = Ref<Camera>(camera);
    manager.onCornCollected = &game.channels.Get<IntEvent>(content::channels::kCornCollected);
    manager.levelData = &game.assets.Get<LevelData>(content::assets::kLevelData);

    auto& listener = object.AddComponent<VoidEventListener>();
    listener.Event = &game.channels.Get<VoidEvent>(content::channels::kSwiperNeeded);
    listener.Response.AddNoArgs(Ref<PopcornSwiperManager>(manager), &PopcornSwiperManager::OnSwiperNeeded,
                                "PopcornSwiperManager.OnSwiperNeeded");
    return manager;
}

}  // namespace pw::delivery

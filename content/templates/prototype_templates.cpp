/*
 * Builds a cardboard tray that collects corn, a small corn ball that falls into it, and a "+$"
 * burst that is shown for a short time. RegisterPrototypeTemplates ties each builder to its
 * template path, while BuildPackage can also be called directly on a root that already exists. The
 * tray's floor, walls and inner trigger are all derived from the same few constants, so resizing
 * it means changing only those. Building a package looks up the income effect, which therefore has
 * to be registered first.
 */
#include "content/templates/prototype_templates.h"

#include "engine/physics/cuboid_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/blend_shapes.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/particle_marker.h"
#include "engine/ui/world_text.h"
#include "game/foundation/scene_ids.h"
#include "game/prototype/package.h"
#include "game/prototype/pop_corn.h"
#include "game/prototype/prototype_names.h"
#include "game/prototype/remove_after.h"

namespace pw::content {

namespace {

constexpr Vec3 kTraySize{5.0f, 0.2f, 2.4f};
constexpr float kWallHeight = 0.8f;
constexpr float kWallThickness = 0.12f;
constexpr Vec4 kCardboard{0.78f, 0.55f, 0.3f, 1.0f};
constexpr Vec4 kCornColor{1.0f, 0.95f, 0.78f, 1.0f};
constexpr Vec4 kEffectColor{0.2f, 0.75f, 0.3f, 1.0f};
constexpr float kEffectSeconds = 2.0f;  // how long a full package's effect stays

// The part's size lives in its transform scale, and the collider is a unit cube that this scale
// stretches. Giving the collider the size as well would apply it twice: a tray 5 wide would
// collide as 25.
void AddPart(GameObject& root, const char* name, Vec3 at, Vec3 size) {
    GameObject& part = GameObject::Create(name, &root.transform());
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    part.AddComponent<CuboidCollider>(Vec3(1.0f));
    part.AddComponent<MeshRenderer>(MeshShape::Box, kCardboard);
}

void BuildIncomeEffect(GameObject& root) {
    root.AddComponent<RemoveAfter>(kEffectSeconds);
    root.AddComponent<ParticleMarker>("income burst").playOnEnable = true;
    GameObject& label = GameObject::Create("Label", &root.transform());
    label.transform().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
    WorldText& text = label.AddComponent<WorldText>("+$");
    text.fontSize = 1.2f;
    text.set_color(kEffectColor);
}

void BuildPiece(GameObject& root) {
    root.set_tag(scene::tag::kPopcorn);
    root.set_layer(scene::layer::kPopped);
    // The scale is the diameter, 2 x 0.12 = 0.24, so the collider's local radius of 0.5 comes out
    // as 0.5 x 0.24 = 0.12, which is kPieceRadius.
    root.transform().SetLocalScale(Vec3(2.0f * kPieceRadius));
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.set_mass(0.05f);
    body.set_friction(0.15f);  // slick enough to run down the slide
    root.AddComponent<SphereCollider>(0.5f);
    root.AddComponent<MeshRenderer>(MeshShape::Sphere, kCornColor);
    root.AddComponent<PopCorn>();
}

}  // namespace

void BuildPackage(GameObject& root) {
    // Moved by its tweens: a kinematic body that carries the corn lying in it.
    root.AddComponent<Rigidbody>().set_isKinematic(true);
    root.AddComponent<BlendShapes>(1);
    // The height of a wall's centre when it stands on the floor's top face: 0.1 + 0.4 = 0.5, so
    // walls reach from 0.1 to 0.9.
    const float wallY = kTraySize.y / 2.0f + kWallHeight / 2.0f;
    AddPart(root, "Bottom", Vec3(0.0f), kTraySize);
    // Walls are centred on the floor's edges, half their thickness outside and half inside. The
    // inner faces are thus at 1.2 - 0.06 = 1.14 in z and 2.5 - 0.06 = 2.44 in x.
    AddPart(root, "Front", Vec3(0.0f, wallY, -kTraySize.z / 2.0f), Vec3(kTraySize.x, kWallHeight, kWallThickness));
    AddPart(root, "Back", Vec3(0.0f, wallY, kTraySize.z / 2.0f), Vec3(kTraySize.x, kWallHeight, kWallThickness));
    AddPart(root, "Left", Vec3(-kTraySize.x / 2.0f, wallY, 0.0f), Vec3(kWallThickness, kWallHeight, kTraySize.z));
    AddPart(root, "Right", Vec3(kTraySize.x / 2.0f, wallY, 0.0f), Vec3(kWallThickness, kWallHeight, kTraySize.z));

    // What falls in is counted by the piece and carried off by the package.
    GameObject& inside = GameObject::Create("Inside", &root.transform());
    inside.transform().SetLocalPosition(Vec3(0.0f, wallY, 0.0f));
    // This object is not scaled, so the collider takes the real size, 4.7 x 0.8 x 2.1. It stops
    // 0.09 short of each wall's inner face (2.35 against 2.44), so that a piece touching a wall
    // from outside does not reach it.
    inside.AddComponent<CuboidCollider>(Vec3(kTraySize.x - 0.3f, kWallHeight, kTraySize.z - 0.3f)).set_isTrigger(true);

    GameObject& star = GameObject::Create("Star", &root.transform());
    star.transform().SetLocalPosition(Vec3(0.0f, 1.5f, 0.0f));
    star.AddComponent<ParticleMarker>("star").playOnEnable = true;
    // The marker plays on enable, so switching the star on later is what starts it.
    star.SetActive(false);

    // The effect is looked up in the current Runtime at this moment, not when the package fills.
    Package& package = root.AddComponent<Package>();
    package.starParticle = Ref<GameObject>(star);
    package.incomeEffect = Runtime::Current().LoadTemplate(kPrototypeIncomeEffect);
}

void RegisterPrototypeTemplates(Runtime& runtime) {
    // The effect goes first because BuildPackage loads it.
    runtime.RegisterTemplate(kPrototypeIncomeEffect, BuildIncomeEffect);
    runtime.RegisterTemplate(kPrototypePiece, BuildPiece);
    // The name is set here rather than in BuildPackage, so a caller that builds on its own root
    // keeps the name it chose.
    runtime.RegisterTemplate(kPrototypePackage, [](GameObject& root) {
        root.set_name(prototype::name::kPackage);
        BuildPackage(root);
    });
}

}  // namespace pw::content

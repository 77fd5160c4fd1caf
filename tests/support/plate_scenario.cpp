// See plate_scenario.h.
#include "tests/support/plate_scenario.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace pw::scenarios {

namespace {
// Works out where each body of the scenario goes, then creates them. The wall and sphere formulas
// depend only on an index and the constants, so a layout repeats exactly. BuildPlateScene feeds
// them to transforms and colliders and returns handles to the bodies, the walls being reachable
// only as the plate's children. After that RodSpinner drives the rod from its own running angle.
constexpr float kPi = 3.14159265358979f;
}

Vec3 Plate::WallSize() {
    // Segments a little longer than their share of the ring, so the ring has no gaps.
    float ringRadius = kRadius + 0.5f * kWallThickness;
    // A 24th of the circumference at radius 3.1 is about 0.81; the factor 1.1 makes it 0.89, so
    // neighbours overlap.
    float length = 2.0f * kPi * ringRadius / kWallSegments * 1.1f;
    return {length, kWallHeight, kWallThickness};
}

Vec3 Plate::WallPosition(int segment) {
    float a = 2.0f * kPi * segment / kWallSegments;
    float ringRadius = kRadius + 0.5f * kWallThickness;
    // Sine on x and cosine on z match WallRotation, which turns local +Z to this direction, so the
    // wall's thickness stays radial.
    return {ringRadius * std::sin(a), 0.5f * kWallHeight - kThickness, ringRadius * std::cos(a)};
}

Quat Plate::WallRotation(int segment) {
    float a = 2.0f * kPi * segment / kWallSegments;
    return glm::angleAxis(a, Vec3(0.0f, 1.0f, 0.0f));
}

Vec3 Plate::SpherePosition(int index) {
    // Sunflower pattern, one layer per kSpheresPerLayer spheres, layers stacked in the air.
    const int layer = index / kSpheresPerLayer;
    const int k = index % kSpheresPerLayer;
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    // The square root gives each sphere an equal share of the disc: k = 0 lands at radius 0.10, k
    // = 399 at 2.70.
    const float r = (kRadius - 0.3f) * std::sqrt((k + 0.5f) / kSpheresPerLayer);
    const float a = k * golden + 0.37f * layer;
    // Index 400 gives layer 1, k = 0, height 0.44. Layers are 0.14 apart, more than a sphere's
    // 0.12 diameter.
    return {r * std::cos(a), 0.3f + 0.14f * layer, r * std::sin(a)};
}

void RodSpinner::FixedUpdate() {
    angle_ += static_cast<double>(speed) * Time::deltaTime();
    // Built afresh from the total, so rounding in the quaternion doesn't pile up from step to
    // step.
    transform().SetLocalRotation(glm::angleAxis(static_cast<float>(angle_), Vec3(0.0f, 1.0f, 0.0f)));
}

PlateScene BuildPlateScene(int sphereCount, float rodSpeed) {
    PlateScene scene;
    GameObject& plate = GameObject::Create("Plate");
    plate.transform().SetPosition(Plate::PlateCenter());
    plate.AddComponent<CylinderCollider>(Plate::kRadius, Plate::kThickness);
    scene.plate = &plate;
    for (int i = 0; i < Plate::kWallSegments; ++i) {
        GameObject& wall = GameObject::Create("Wall", &plate.transform());
        wall.transform().SetPositionAndRotation(Plate::WallPosition(i), Plate::WallRotation(i));
        wall.AddComponent<CuboidCollider>(Plate::WallSize());
    }

    GameObject& rod = GameObject::Create("Rod");
    rod.transform().SetPosition(Plate::RodCenter());
    rod.AddComponent<Rigidbody>().set_isKinematic(true);
    rod.AddComponent<CuboidCollider>(Plate::RodSize());
    rod.AddComponent<RodSpinner>().speed = rodSpeed;
    scene.rod = &rod;

    GameObject& trigger = GameObject::Create("Counter");
    trigger.transform().SetPosition(Plate::TriggerCenter());
    trigger.AddComponent<CuboidCollider>(Plate::TriggerSize()).set_isTrigger(true);
    trigger.AddComponent<EnterCounter>();
    scene.trigger = &trigger;

    for (int i = 0; i < sphereCount; ++i) {
        GameObject& s = GameObject::Create("Sphere");
        s.transform().SetPosition(Plate::SpherePosition(i));
        Rigidbody& rb = s.AddComponent<Rigidbody>();
        rb.set_mass(Plate::kSphereMass);
        rb.set_linearDamping(Plate::kSphereLinearDamping);
        rb.set_angularDamping(Plate::kSphereAngularDamping);
        s.AddComponent<SphereCollider>(Plate::kSphereRadius);
        scene.spheres.emplace_back(&s);
    }
    return scene;
}

}  // namespace pw::scenarios

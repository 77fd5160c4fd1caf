// The hot-plate scenario shared by the physics tests and the benchmark: a plate of radius 3 ringed
// by wall segments, a kinematic rod turning about the plate's axis, small spheres dropped onto it
// in a fixed pattern, and one trigger volume the rod sweeps them through. The dimensions are
// public so that the benchmark can build the same bodies in a plain Bullet world.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace pw::scenarios {

struct Plate {
    static constexpr float kRadius = 3.0f;
    static constexpr float kThickness = 0.2f;  // top face at y = 0
    static constexpr int kWallSegments = 24;
    static constexpr float kWallHeight = 0.8f;  // 0.6 above the plate: piles pushed by the rod stay in
    static constexpr float kWallThickness = 0.2f;
    static constexpr float kRodLength = 5.6f;
    static constexpr float kRodHeight = 0.1f;
    static constexpr float kRodThickness = 0.1f;
    static constexpr float kSphereRadius = 0.06f;
    static constexpr float kSphereMass = 0.01f;
    static constexpr float kSphereLinearDamping = 0.1f;
    static constexpr float kSphereAngularDamping = 0.3f;
    static constexpr int kSpheresPerLayer = 400;

    static Vec3 PlateCenter() { return {0.0f, -0.5f * kThickness, 0.0f}; }
    static Vec3 WallSize();
    static Vec3 WallPosition(int segment);
    static Quat WallRotation(int segment);
    static Vec3 RodSize() { return {kRodLength, kRodHeight, kRodThickness}; }
    static Vec3 RodCenter() { return {0.0f, 0.5f * kRodHeight, 0.0f}; }
    static Vec3 SpherePosition(int index);
    static Vec3 TriggerCenter() { return {1.5f, 0.15f, 0.0f}; }
    static Vec3 TriggerSize() { return {1.0f, 0.3f, 1.0f}; }
};

// Turns its object about the world Y axis at a constant rate, once per physics step.
class RodSpinner final : public Component {
public:
    float speed = 1.5f;  // rad/s
    void FixedUpdate() override;

private:
    double angle_ = 0.0;
};

// Counts the trigger enters its object hears.
class EnterCounter final : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

struct PlateScene {
    Ref<GameObject> plate, rod, trigger;
    std::vector<Ref<GameObject>> spheres;
};

// Builds the scenario in the running scene.
PlateScene BuildPlateScene(int sphereCount, float rodSpeed);

}  // namespace pw::scenarios

// The popcorn machine's measures, layers and resource paths, shared by its templates, the level
// placement, the tests and the benchmark. Y is up; the plate's top face is at y = 0 around the
// origin; dispensers stand in an arc behind it (+z).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/foundation/scene_ids.h"

namespace pw::machine {

// Layers of the machine's bodies, named where every scene id lives.
inline constexpr int kDefaultLayer = scene::layer::kDefault;
inline constexpr int kPoppedLayer = scene::layer::kPopped;
inline constexpr int kRingLayer = scene::layer::kRing;
inline constexpr int kOpenBorderLayer = scene::layer::kOpenBorder;

// The hot plate.
inline constexpr float kPlateRadius = 3.0f;
inline constexpr float kPlateThickness = 0.2f;
inline constexpr float kHeatZoneHeight = 0.3f;   // the "Plane" volume just above the plate
inline constexpr float kBorderHeight = 0.6f;
inline constexpr float kBorderThickness = 0.15f;
// The swipe pushes the corn out through the front arc, over the slides; the rest of the rim is
// always walled.
inline constexpr float kFrontOpeningDegrees = 120.0f;
inline constexpr int kFrontBorderSegments = 5;   // per half of the front arc
inline constexpr int kBackWallSegments = 19;

// The rod.
inline constexpr int kRodArms = 9;  // the arms upgrade stops at 8 raises from 1 arm
inline constexpr float kArmLength = kPlateRadius - 0.2f;
inline constexpr float kArmHeight = 0.16f;
inline constexpr float kArmThickness = 0.1f;

// Kernels and popped corn.
inline constexpr float kKernelRadius = 0.085f;
inline constexpr float kKernelMass = 0.01f;

// Dispenser slots: an arc behind the plate.
inline constexpr int kSlotCount = 7;
inline constexpr float kSlotRadius = 5.0f;
inline constexpr float kSlotArcDegrees = 15.0f;  // between neighbouring slots
Vec3 SlotPosition(int slot);

// Resource paths.
inline constexpr const char* kPlatePath = "Machine/Hot Plate";
inline constexpr const char* kRodPath = "Machine/Rod";
inline constexpr const char* kRingPath = "Machine/Ring";
std::string DispenserPath(int level);                // "Dispensers/Dispenser L"
std::string KernelPath(int level, int variant);      // "Kernels/Kernel La" .. "Kernel Lc"

}  // namespace pw::machine

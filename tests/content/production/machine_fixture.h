// A fresh profile (empty data folder, empty stored settings, fixed seed) and a runtime with the
// content machine, plus a per-frame watch over every kernel that ever lived.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/machine_layout.h"
#include "tests/support/fresh_profile.h"
#include "content/templates/machine_scenario.h"
#include "engine/core/runtime.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "game/production/corn.h"

namespace pw::test {

// What the watch saw of one kernel.
struct KernelRecord {
    bool copy = false;          // made by a gate (not a dispenser's child when first seen)
    double bornAt = 0.0;
    bool popped = false;
    Vec3 popPosition{0.0f};
    bool leftPlateWhileHeating = false;
    Vec3 where{0.0f};
};

// Runs frames and records every kernel each frame: new ones, pops (with their payout truncated
// as the balance takes it), heating kernels that leave the plate.
class MachineWatch {
public:
    explicit MachineWatch(machine::MachineScenario& scenario) : scenario_(scenario) {}

    void Run(Runtime& runtime, double seconds) {
        const Ticks target = runtime.frameTimeTicks() + SecondsToTicks(seconds);
        while (runtime.frameTimeTicks() < target) {
            runtime.RunFrames(1);
            Observe(runtime);
        }
    }

    std::map<uint64_t, KernelRecord> kernels;
    int64_t expectedMoney = 0;
    int pops = 0;

private:
    void Observe(Runtime& runtime) {
        const double now = TicksToSeconds(runtime.frameTimeTicks());
        for (GameObject* go : runtime.SceneObjects()) {
            if (!go->CompareTag("Popcorn") && !go->CompareTag("Popcornx")) continue;
            auto [it, fresh] = kernels.try_emplace(go->id());
            KernelRecord& k = it->second;
            if (fresh) {
                k.bornAt = now;
                k.copy = go->transform().parent() == nullptr && go->GetComponent<PathFollower>() != nullptr;
            }
            const Vec3 p = go->transform().position();
            k.where = p;
            const Corn* corn = go->GetComponent<Corn>();
            if (!corn) continue;
            if (corn->popbool && !k.popped) {
                k.popped = true;
                k.popPosition = p;
                ++pops;
                const GManager& gm = *scenario_.gameManager;
                expectedMoney += static_cast<int32_t>(gm.moneyMultiplier * (corn->payMultiplier * gm.incomeData->value));
            }
            if (corn->isstart && !corn->popbool && !OnPlate(p)) k.leftPlateWhileHeating = true;
        }
    }

public:
    static bool OnPlate(const Vec3& p) {
        return std::hypot(p.x, p.z) < machine::kPlateRadius && p.y > -0.01f && p.y < 1.0f;
    }

private:
    machine::MachineScenario& scenario_;
};

}  // namespace pw::test

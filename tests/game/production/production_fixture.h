// A small production scene without the content machine: managers, a rod held at a chosen speed,
// a "Plane" volume and hand-made kernels, on a fresh profile (stored settings in memory, an empty
// data folder, a fixed seed).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "engine/ui/blend_shapes.h"
#include "game/economy/money_manager.h"
#include "game/foundation/dispenser_data.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/upgrade_data.h"
#include "game/production/corn.h"
#include "game/production/cornblendshape.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/production/rod.h"
#include "tests/support/fresh_profile.h"

namespace pw::test {

// One scene per instance, so that a table of cases can build a fresh scene for each case.
// The profile comes first (a base), so it outlives the scene's runtime.
class ProductionScene : private FreshProfile {
public:
    ProductionScene() : FreshProfile(77) {
        income.value = 1.0f;
        speed.value = 1.0f;
        legs.value = 1.0f;
        GameObject& managers = GameObject::Create("Managers");
        gm = &managers.AddComponent<GManager>();
        gm->incomeData = &income;
        gm->onSwiperNeeded = &onSwiperNeeded;
        managers.AddComponent<MoneyManager>();
        managers.AddComponent<SaveManager>();
        managers.AddComponent<SaveController>();
        GameObject& plate = GameObject::Create("Heat Zone");
        plate.set_tag("Plane");
        plane = &plate.AddComponent<SphereCollider>(0.5f);
        plane->set_isTrigger(true);
        plate.transform().SetPosition({0.0f, -50.0f, 0.0f});  // touched by hand only
    }

    // A rod turning at `rotSpeed` that holds still: its own steps are off, so no decay or floor
    // changes the speed under a test of the kernels.
    Rod& HeldRod(float rotSpeed) {
        GameObject& go = GameObject::Create("Rod");
        Rod& rod = go.AddComponent<Rod>();
        rod.set_enabled(false);
        rod.RotSpeed = rotSpeed;
        rod.Defaultspeed = rotSpeed;
        return rod;
    }

    Corn& Kernel(float budget, float payMultiplier = 1.0f) {
        GameObject& k = GameObject::Create("Kernel");
        k.set_tag("Popcorn");
        GameObject& model = GameObject::Create("Kernel Model", &k.transform());
        model.AddComponent<BlendShapes>(1);
        model.AddComponent<Cornblendshape>();
        GameObject& popped = GameObject::Create("Popped Model", &k.transform());
        popped.SetActive(false);  // first, so that its puff starts only when it is shown
        popped.AddComponent<BlendShapes>(1);
        popped.AddComponent<Popcornblendshape>();
        GameObject& trail = GameObject::Create("Trail", &k.transform());
        trail.SetActive(false);
        Corn& corn = k.AddComponent<Corn>();
        corn.popCorn1 = &model;
        corn.popCorn2 = &popped;
        corn.trail = &trail;
        corn.cornScript = &corn;
        corn.popcornTimer = budget;
        corn.payMultiplier = payMultiplier;
        return corn;
    }

    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    template <class F>
    int FramesUntil(F&& done, int limit = 1200) {
        for (int f = 1; f <= limit; ++f) {
            runtime.RunFrames(1);
            if (done()) return f;
        }
        return -1;
    }

    static float Weight(const GameObject& model) { return model.GetComponent<BlendShapes>()->GetBlendShapeWeight(0); }
    static int Money() { return PlayerPrefs::Current().GetInt("Money"); }
    int PopCount() const { return static_cast<int>(gm->popList().size()); }

    // Assets and channels live longer than the scene, as in the game: listeners leave their
    // channels while the scene is torn down.
    UpgradeData income{"IncomeUpgrade"}, speed{"SpeedUpgrade"}, legs{"ArmsUpgrade"};
    DispenserData data{"DispenserData"};
    VoidEvent onSwiperNeeded{"onSwiperNeeded"};
    VoidEvent onGateActivated{"onGateActivated"}, onGateDeactivated{"onGateDeactivated"};
    Vector3Event onPopped{"onPopped"};
    Runtime runtime;
    GManager* gm = nullptr;
    SphereCollider* plane = nullptr;
};

class ProductionTest : public ::testing::Test, public ProductionScene {};

}  // namespace pw::test

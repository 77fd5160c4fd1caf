// The content machine running with real physics from a fresh profile: kernels travel, drop, heat
// on the plate and pop; the balance follows the payouts; open x-gates multiply the kernels; and a
// run is reproducible from its seed.
#include <gtest/gtest.h>

#include "content/scenes/asset_names.h"
#include "game/foundation/save_store.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/upgrade_data.h"
#include "tests/content/production/machine_fixture.h"
#include "tests/support/trigger_log.h"

namespace pw::test {
namespace {

constexpr uint64_t kSeed = 1234;

TEST(MachineRun, TheHeatZoneFeelsTheCornAndNotTheMachineStandingInIt) {
    // The rod's arms turn inside the heat volume and the walls stand in its bounding box for good;
    // testing them against it every step cost a tenth of the machine's physics and heated nothing.
    FreshProfile profile(kSeed);
    machine::MachineScenario scenario;
    Runtime runtime;
    scenario.Build(runtime, {0});
    GameObject* zone = runtime.Find("Heat Zone");
    ASSERT_NE(zone, nullptr);
    TriggerLog& log = zone->AddComponent<TriggerLog>();
    runtime.RunSeconds(20.0);
    int corn = 0;
    for (const TriggerLog::Met& m : log.met) {
        const bool isCorn = m.tag == scene::tag::kPopcorn;
        EXPECT_TRUE(isCorn) << "the heat zone met " << m.name << " (" << m.tag << ")";
        corn += isCorn;
    }
    EXPECT_GT(corn, 5) << "kernels that land on the plate still enter the heat zone";
}

TEST(MachineRun, OneLevelZeroDispenserForAMinute) {
    FreshProfile profile(kSeed);
    machine::MachineScenario scenario;
    Runtime runtime;
    scenario.Build(runtime, {0});
    MachineWatch watch(scenario);
    watch.Run(runtime, 60.0);

    int onTheirWay = 0;
    for (const auto& [id, k] : watch.kernels) {
        SCOPED_TRACE("kernel born at " + std::to_string(k.bornAt));
        EXPECT_FALSE(k.copy);
        EXPECT_FALSE(k.leftPlateWhileHeating) << "at " << k.where.x << ", " << k.where.y << ", " << k.where.z;
        if (k.popped) {
            EXPECT_TRUE(MachineWatch::OnPlate(k.popPosition))
                << "popped at " << k.popPosition.x << ", " << k.popPosition.y << ", " << k.popPosition.z;
        } else {
            ++onTheirWay;
            // Still on the track or heating: no more than the last few seconds' kernels.
            EXPECT_GT(k.bornAt, 60.0 - 6.0);
        }
    }
    // Nothing was lost: every kernel that lived is still in the scene.
    EXPECT_EQ(scenario.LiveKernels(), static_cast<int>(watch.kernels.size()));
    EXPECT_GE(watch.kernels.size(), 40u);  // one per 1.5 s beat
    EXPECT_GT(watch.pops, 30);
    EXPECT_EQ(watch.pops + onTheirWay, static_cast<int>(watch.kernels.size()));
    EXPECT_EQ(static_cast<int>(scenario.gameManager->popList().size()), watch.pops);
    EXPECT_EQ(PlayerPrefs::Current().GetInt("Money"), watch.expectedMoney);
    EXPECT_GT(watch.expectedMoney, 0);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// Kernels the dispenser made (originals) and gate copies born in [from, to).
struct Births {
    int originals = 0, copies = 0;
};
Births BornBetween(const MachineWatch& watch, double from, double to) {
    Births b;
    for (const auto& [id, k] : watch.kernels)
        if (k.bornAt >= from && k.bornAt < to) ++(k.copy ? b.copies : b.originals);
    return b;
}

TEST(MachineRun, OpenGatesMultiplyTheKernelsByTheGateFactor) {
    FreshProfile profile(kSeed);
    machine::MachineScenario scenario;
    Runtime runtime;
    scenario.Build(runtime, {0});
    MachineWatch watch(scenario);
    watch.Run(runtime, 15.0);
    scenario.rewardedAdManager->ActivateGates();
    watch.Run(runtime, 15.0);
    scenario.rewardedAdManager->DeactivateGates();
    watch.Run(runtime, 15.0);

    const Births closedBefore = BornBetween(watch, 0.0, 15.0);
    const Births open = BornBetween(watch, 15.0, 30.0);
    const Births closedAfter = BornBetween(watch, 30.5, 45.0);
    EXPECT_EQ(closedBefore.copies, 0);
    EXPECT_EQ(closedAfter.copies, 0);
    EXPECT_EQ(open.originals, closedBefore.originals);
    // Every kernel through an open gate becomes two; a kernel already past the gate when it opened,
    // or one still before it when it closed, makes the only difference.
    EXPECT_NEAR(open.copies, open.originals, 1);
    EXPECT_GE(open.originals, 9);

    // Copies are kernels like any other: they drop, heat and pop on the plate.
    for (const auto& [id, k] : watch.kernels) {
        if (!k.copy) continue;
        EXPECT_FALSE(k.leftPlateWhileHeating);
        if (k.popped) {
            EXPECT_TRUE(MachineWatch::OnPlate(k.popPosition));
        }
    }
    EXPECT_EQ(PlayerPrefs::Current().GetInt("Money"), watch.expectedMoney);
}

uint64_t RunAndHash(uint64_t seed) {
    FreshProfile profile(seed);
    machine::MachineScenario scenario;
    Runtime runtime;
    scenario.Build(runtime, {0, 1, 2});
    runtime.RunSeconds(10.0);
    scenario.rewardedAdManager->ActivateGates();
    runtime.RunSeconds(10.0);
    return scenario.StateHash();
}

TEST(MachineRun, SameSeedSameRun) {
    const uint64_t first = RunAndHash(kSeed);
    EXPECT_EQ(RunAndHash(kSeed), first);
    // The hash does see the run: another seed picks other kernels and ends elsewhere.
    EXPECT_NE(RunAndHash(kSeed + 1), first);
}

// Bought far up, the speed upgrade turns the rod so fast that its arms fling kernels off the plate
// and past every edge of the machine. Such a kernel is removed once it has fallen below the
// lost-corn floor, so the scene does not fill up with bodies falling for ever.
TEST(MachineRun, KernelsTheRodFlingsFarOffThePlateAreRemoved) {
    FreshProfile profile(kSeed);
    for (const auto& [asset, value] : {std::pair{content::assets::kSpeed, 30.0f}, std::pair{content::assets::kArms, 9.0f}}) {
        UpgradeData saved;
        saved.name = asset;
        saved.value = value;
        ASSERT_TRUE(SaveAsset(profile.dir().string(), saved));
    }
    machine::MachineScenario scenario;
    Runtime runtime;
    scenario.Build(runtime, {2, 2, 2});
    MachineWatch watch(scenario);
    double deepest = 0.0;
    for (int second = 0; second < 60; ++second) {
        watch.Run(runtime, 1.0);
        for (GameObject* go : runtime.SceneObjects())
            if (go->CompareTag("Popcorn")) deepest = std::min(deepest, static_cast<double>(go->transform().position().y));
    }
    int flungFar = 0;  // last seen beyond the edge of the lost-corn floor (60 across)
    for (const auto& [id, k] : watch.kernels) flungFar += std::max(std::abs(k.where.x), std::abs(k.where.z)) > 30.0f ? 1 : 0;
    EXPECT_GT(flungFar, 20) << "the rod flings kernels past the floor's edge";
    // A second's sweep after passing the floor at -20: nothing falls much deeper.
    EXPECT_GT(deepest, -60.0);
    int stillFalling = 0;
    for (GameObject* go : runtime.SceneObjects())
        stillFalling += go->CompareTag("Popcorn") && go->transform().position().y < -20.0f ? 1 : 0;
    EXPECT_LE(stillFalling, 5) << "of " << flungFar << " flung far";
}

}  // namespace
}  // namespace pw::test

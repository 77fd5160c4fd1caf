// The content machine running with real physics from a fresh profile: kernels travel, drop, heat
// on the plate and pop; the balance follows the payouts; open x-gates multiply the kernels; and a
// run is reproducible from its seed.
#include <gtest/gtest.h>

#include "tests/content/production/machine_fixture.h"

namespace pw::test {
namespace {

constexpr uint64_t kSeed = 1234;

TEST(MachineRun, OneLevelZeroDispenserForAMinute) {
    FreshProfile profile(kSeed);
    Runtime runtime;
    machine::MachineScenario scenario;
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

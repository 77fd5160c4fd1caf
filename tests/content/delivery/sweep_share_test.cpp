// What one sweep brings into the box, in the booted game with real physics: of the popped pieces
// on the plate when the swipe began, the share that the box holds when it reports itself full,
// with one arm and with every arm, at the resting speed of a new player and at the speed
// upgrade's last level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "game/delivery/box_controller.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/game_tuning.h"
#include "game/foundation/level_data.h"
#include "game/foundation/upgrade_data.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw {
namespace {

struct Sweep {
    std::size_t onPlate = 0;
    std::size_t inBox = 0;
    double Share() const { return onPlate ? static_cast<double>(inBox) / static_cast<double>(onPlate) : 0.0; }
};

// Boots a fresh game whose upgrades stand at `arms` arms and a resting speed of `speed`, fills the
// plate with seven level-3 dispensers and follows the first sweep to the box's report.
Sweep FirstSweep(int arms, float speed, std::uint64_t seed) {
    test::FreshProfile profile{seed};
    Runtime runtime;
    test::GeolocationStub geolocation;
    content::BootGame(runtime);
    GameAssets& game = GameAssets::Get();
    game.assets.Get<LevelData>(content::assets::kLevelData).cornAmount.assign(10, 100000);  // no win panel
    game.assets.Get<DispensersData>(content::assets::kDispensersData).dispenserLevels = {0, 0, 0, 7, 0, 0};
    UpgradeData& legs = game.assets.Get<UpgradeData>(content::assets::kArms);
    legs.value = static_cast<float>(arms);
    legs.level = arms - 1;
    game.assets.Get<UpgradeData>(content::assets::kSpeed).value = speed;
    for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    Sweep sweep;
    PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get();
    if (!swiper) return sweep;
    auto runUntil = [&](auto done, double seconds) {
        const Ticks end = runtime.frameTimeTicks() + SecondsToTicks(seconds);
        while (runtime.frameTimeTicks() < end && !done()) runtime.RunFrames(1);
        return done();
    };
    if (!runUntil([&] { return swiper->isSlide; }, 120.0)) {
        ADD_FAILURE() << "the plate never filled";
        return sweep;
    }
    std::set<const Transform*> onPlate;
    for (const Ref<Transform>& piece : GManager::instance->popList()) onPlate.insert(piece.get());
    sweep.onPlate = onPlate.size();
    BoxController& box = *swiper->Box->GetComponent<BoxController>();
    if (!runUntil([&] { return box.isFull(); }, 30.0)) {
        ADD_FAILURE() << "the box never reported full";
        return sweep;
    }
    for (Transform* child : box.transform().children()) sweep.inBox += onPlate.count(child);
    runtime.Quit();
    return sweep;
}

// The corners of what a player can reach: one arm and all nine, the first resting speed and the
// speed upgrade's last. With the standing arms holding the corn in their wedges, nine arms
// delivered half the plate.
TEST(SweepShare, ASweepDeliversNineTenthsOfThePlateAtEveryReachableUpgrade) {
    struct Case {
        int arms;
        float speed;
    } cases[] = {{1, 0.8f}, {9, 0.8f}, {1, 3.0f}, {9, 3.0f}};
    for (const Case& k : cases) {
        for (std::uint64_t seed : {32u, 33u}) {
            const Sweep sweep = FirstSweep(k.arms, k.speed, seed);
            SCOPED_TRACE(std::to_string(k.arms) + " arms at " + std::to_string(k.speed) + " rad/s, seed " + std::to_string(seed));
            RecordProperty("share_" + std::to_string(k.arms) + "_" + std::to_string(k.speed) + "_" + std::to_string(seed),
                           std::to_string(sweep.Share()));
            EXPECT_GE(sweep.onPlate, GManager::kSwipeThreshold);
            EXPECT_GE(sweep.Share(), 0.9) << sweep.inBox << " of " << sweep.onPlate;
        }
    }
}

}  // namespace
}  // namespace pw

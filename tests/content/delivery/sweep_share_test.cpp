// What one sweep brings into the box, in the booted game with real physics: of the popped pieces
// on the plate when the swipe began, the share that the box holds when it reports itself full,
// with one arm and with every arm, at the resting speed of a new player and at the speed
// upgrade's last level; and a box that a piece reaches before the pour.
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
#include "game/production/rod.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw {
namespace {

struct Sweep {
    std::size_t onPlate = 0;
    std::size_t inBox = 0;
    double firstPieceAt = -1.0;  // seconds from the swipe's start to the first piece in the box
    double reportAt = -1.0;      // ... to the box's report that it is full
    double Share() const { return onPlate ? static_cast<double>(inBox) / static_cast<double>(onPlate) : 0.0; }
};

// A fresh game whose upgrades stand at `arms` arms and a resting speed of `speed`, with seven
// level-3 dispensers filling the plate, booted into its game scene.
class Machine {
public:
    Machine(int arms, float speed, std::uint64_t seed) : profile_{seed} {
        content::BootGame(runtime_);
        GameAssets& game = GameAssets::Get();
        game.assets.Get<LevelData>(content::assets::kLevelData).cornAmount.assign(10, 100000);  // no win panel
        game.assets.Get<DispensersData>(content::assets::kDispensersData).dispenserLevels = {0, 0, 0, 7, 0, 0};
        UpgradeData& legs = game.assets.Get<UpgradeData>(content::assets::kArms);
        legs.value = static_cast<float>(arms);
        legs.level = arms - 1;
        game.assets.Get<UpgradeData>(content::assets::kSpeed).value = speed;
        for (int i = 0; i < 600 && runtime_.activeSceneIndex() != content::kGameScene; ++i) runtime_.RunFrames(1);
        runtime_.RunFrames(1);
        EXPECT_EQ(runtime_.activeSceneIndex(), content::kGameScene);
    }
    ~Machine() { runtime_.Quit(); }

    // Waits for the plate to fill and follows its sweep to the box's report.
    Sweep NextSweep() {
        Sweep sweep;
        PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get();
        if (!swiper) {
            ADD_FAILURE() << "no swipe manager";
            return sweep;
        }
        if (!RunUntil([&] { return swiper->isSlide; }, 120.0)) {
            ADD_FAILURE() << "the plate never filled";
            return sweep;
        }
        const Ticks start = runtime_.frameTimeTicks();
        const std::int32_t counted = swiper->collectedCorn;
        std::set<const Transform*> onPlate;
        for (const Ref<Transform>& piece : GManager::instance->popList()) onPlate.insert(piece.get());
        sweep.onPlate = onPlate.size();
        BoxController& box = *swiper->Box->GetComponent<BoxController>();
        const auto since = [&] { return TicksToSeconds(runtime_.frameTimeTicks() - start); };
        if (!RunUntil([&] {
                if (sweep.firstPieceAt < 0.0 && swiper->collectedCorn > counted) sweep.firstPieceAt = since();
                return box.isFull();
            }, 30.0)) {
            ADD_FAILURE() << "the box never reported full";
            return sweep;
        }
        sweep.reportAt = since();
        for (Transform* child : box.transform().children()) sweep.inBox += onPlate.count(child);
        RunUntil([&] { return !swiper->isSlide; }, 30.0);  // the cycle's end
        return sweep;
    }

private:
    template <typename Done>
    bool RunUntil(Done done, double seconds) {
        const Ticks end = runtime_.frameTimeTicks() + SecondsToTicks(seconds);
        while (runtime_.frameTimeTicks() < end && !done()) runtime_.RunFrames(1);
        return done();
    }

    test::FreshProfile profile_;
    Runtime runtime_;
    test::GeolocationStub geolocation_;
};

Sweep FirstSweep(int arms, float speed, std::uint64_t seed) { return Machine(arms, speed, seed).NextSweep(); }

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

// At the speed offer's pace (the top resting speed turned 1.5 times as fast), corn still racing round
// the plate when the rod stops is thrown over the front border in the swipe's first second and
// reaches the box two seconds before the pour. Timed from such a piece, the box reported full
// holding it alone and left before the pour: in this game, the second sweep's box reported at
// 4.1 s with 1 piece. The box now waits for the sweep to pass before it reports.
TEST(EarlyPiece, ABoxReachedBeforeThePourWaitsForTheSweep) {
    Machine machine(9, 3.0f, 1);
    for (int i = 0; i < 2; ++i) {
        if (Rod* rod = Rod::instance.get()) rod->Speedup = 1.5f;  // what the speed offer sets
        const Sweep sweep = machine.NextSweep();
        SCOPED_TRACE("sweep " + std::to_string(i + 1) + ", first piece in the box at " + std::to_string(sweep.firstPieceAt) + " s");
        RecordProperty("first_piece_" + std::to_string(i + 1), std::to_string(sweep.firstPieceAt));
        EXPECT_GE(sweep.reportAt, PopcornSwiperManager::kSweptDelay + BoxController::kSettleSeconds);
        EXPECT_GE(sweep.Share(), 0.9) << sweep.inBox << " of " << sweep.onPlate;
    }
}

}  // namespace
}  // namespace pw

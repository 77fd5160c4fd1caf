// The delivery loop in the booted game with real physics, from a fresh profile: the plate fills to
// 150, the swipe carries most of it into the box, the box pays, the bar moves, a level with a
// small goal is won, and the go-on button reloads the scene into the next level, each within the
// game time the cycle's timeline allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_content.h"
#include "content/templates/delivery_layout.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/delivery/box_controller.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_data.h"
#include "game/foundation/level_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/upgrade_data.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"
#include "tests/support/trigger_log.h"

namespace pw {
namespace {

// A broken sweep (no sweeper, borders that never open, slides that miss the box) brings next to
// nothing; a working one carried 0.90 to 0.97 of the plate over the seeds tried.
constexpr double kShareFloor = 0.7;
constexpr std::int32_t kGoal = 60;

class DeliveryLoop : public ::testing::Test {
protected:
    DeliveryLoop() {
        content::BootGame(runtime);
        GameAssets& game = GameAssets::Get();
        // Editor values for this run: a small first goal, and a board that fills the plate soon.
        game.assets.Get<LevelData>(content::assets::kLevelData).cornAmount = {kGoal, 300, 450, 600, 800};
        game.assets.Get<DispensersData>(content::assets::kDispensersData).dispenserLevels = {0, 0, 0, 7, 0, 0};
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
    }

    double Now() const { return TicksToSeconds(runtime.frameTimeTicks()); }
    // Runs frames until `done` holds or `seconds` have passed; says whether it held.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        const Ticks end = runtime.frameTimeTicks() + SecondsToTicks(seconds);
        while (runtime.frameTimeTicks() < end) {
            if (done()) return true;
            runtime.RunFrames(1);
        }
        return done();
    }
    std::int32_t Money() const { return PlayerPrefs::Current().GetInt(keys::kMoney); }

    test::FreshProfile profile{21};
    Runtime runtime;
    test::GeolocationStub geolocation;  // the game's lookup stays on this machine
};

TEST_F(DeliveryLoop, AFullPlateIsSweptIntoTheBoxWhichPaysAndTheLevelIsWonAndReloaded) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    PopcornSwiperManager& swiper = *PopcornSwiperManager::instance;
    BoxController& box = *swiper.Box->GetComponent<BoxController>();
    GManager& gm = *GManager::instance;

    // The plate fills and the 150th pop starts the cycle.
    ASSERT_TRUE(RunUntil([&] { return swiper.isSlide; }, 90.0));
    const double t = Now();
    ASSERT_GE(gm.popList().size(), GManager::kSwipeThreshold);
    std::set<const Transform*> onPlate;
    for (const Ref<Transform>& piece : gm.popList()) onPlate.insert(piece.get());

    // The box pays once the pour has ended: the settle time after the later of the sweeper's pass
    // and the last piece into the box, and not before the borders have opened. How long the last
    // pieces take from the rim to the box is the fall's, not a rule of the cycle (a piece popped
    // late in the sweep leaves the rim as the borders close and lands about two seconds later).
    const std::int32_t before = Money();
    int entered = swiper.collectedCorn;
    double lastEntry = t;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (swiper.collectedCorn != entered) {
                entered = swiper.collectedCorn;
                lastEntry = Now();
            }
            return box.isFull();
        },
        20.0));
    const double T = Now();
    EXPECT_GT(T - t, PopcornSwiperManager::kBorderDelay + BoxController::kSettleSeconds);
    const double pourEnded = std::max(lastEntry, t + PopcornSwiperManager::kSweptDelay);
    EXPECT_NEAR(T - pourEnded, BoxController::kSettleSeconds, 0.05) << "last piece in at t + " << lastEntry - t;
    // Nothing let out for the box is still on its way down the slides when it pays and leaves.
    const Vec3 boxAt = box.transform().position();
    for (GameObject* piece : runtime.FindGameObjectsWithTag(scene::tag::kPopcornx)) {
        if (piece->transform().parent() == &box.transform()) continue;
        const Vec3 p = piece->transform().position();
        const bool overTheSlides = std::abs(p.x - boxAt.x) < 0.5f * delivery::kBoxSize.x && p.z > boxAt.z - 0.5f * delivery::kBoxSize.z &&
                                   p.y > boxAt.y && p.y < 0.0f;
        EXPECT_FALSE(overTheSlides) << piece->name() << " at " << p.x << " " << p.y << " " << p.z;
    }
    const float income = GameAssets::Get().assets.Get<UpgradeData>(content::assets::kIncome).value;
    EXPECT_GE(Money() - before, static_cast<std::int32_t>(income * BoxController::kPayoutFactor));

    // Most of what lay on the plate is in the box.
    int carried = 0;
    for (Transform* child : box.transform().children()) carried += onPlate.count(child) ? 1 : 0;
    const double share = static_cast<double>(carried) / static_cast<double>(onPlate.size());
    RecordProperty("share", std::to_string(share));
    EXPECT_GE(share, kShareFloor) << carried << " of " << onPlate.size();
    EXPECT_GE(swiper.collectedCorn, carried);

    // The bar moved with every piece, and the goal was passed: the win panel shows and has paid.
    const Slider& bar = *runtime.Find("Progress Bar")->GetComponent<Slider>();
    EXPECT_GT(bar.value(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return runtime.Find("Win Panel") && runtime.Find("Win Panel")->activeSelf(); }, 5.0));
    runtime.RunFrames(1);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kLevel), 1);
    const UpgradeData& prize = GameAssets::Get().assets.Get<UpgradeData>(content::assets::kLevelPrize);
    EXPECT_EQ(prize.level, 1);

    // The cycle ends 3.7 s after the box's report, whatever the panel does.
    ASSERT_TRUE(RunUntil([&] { return !swiper.isSlide; }, T + 4.0 - Now()));
    EXPECT_NEAR(Now() - T, PopcornSwiperManager::kOutDelay + PopcornSwiperManager::kRestDelay, 0.05);

    // The go-on button shows 3 s after the panel and reloads the scene into level 2.
    GameObject* goOn = runtime.Find("Lose It Button");
    ASSERT_NE(goOn, nullptr);
    ASSERT_TRUE(RunUntil([&] { return goOn->activeSelf(); }, 3.5));
    ASSERT_TRUE(runtime.Module<UiSystem>().Click(*goOn->GetComponent<Button>()));
    runtime.RunFrames(2);
    ASSERT_TRUE(LevelManager::instance);
    EXPECT_EQ(LevelManager::instance->level, 2);
    EXPECT_NE(runtime.Find("Scenery: Carnival"), nullptr);
    EXPECT_EQ(runtime.Find("Progress Label")->GetComponent<Text>()->text(), "Level 2");
    ASSERT_TRUE(PopcornSwiperManager::instance);
    EXPECT_EQ(PopcornSwiperManager::instance->collectedCorn, 0);
    EXPECT_FALSE(PopcornSwiperManager::instance->isSlide);
}

TEST_F(DeliveryLoop, TheCornsSensorsFeelTheCornAndNotTheMachineMovingThroughThem) {
    // Through one swipe the slides rise into the plate's edge volume, the box drives under them and
    // on into its dump, and the sweeper crosses the heat zone and the tracks' ends: no sensor meets
    // any of that, which no component acts on, and each that corn reaches in a cycle still feels it.
    struct Sensor {
        const char* name;
        bool cornReachesIt;
    };
    const Sensor sensors[] = {{"Heat Zone", true},      {"Plate Edge", true}, {"Slide Trigger", false},
                              {"Intake", true},         {"Box Dump", true},   {"Heat Start", true},
                              {"Track End", true}};
    std::vector<test::TriggerLog*> logs;
    for (const Sensor& sensor : sensors) {
        GameObject* go = runtime.Find(sensor.name);
        ASSERT_NE(go, nullptr) << sensor.name;
        logs.push_back(&go->AddComponent<test::TriggerLog>());
    }
    PopcornSwiperManager& swiper = *PopcornSwiperManager::instance;
    ASSERT_TRUE(RunUntil([&] { return swiper.isSlide; }, 90.0));
    ASSERT_TRUE(RunUntil([&] { return !swiper.isSlide; }, 30.0));
    for (std::size_t i = 0; i < logs.size(); ++i) {
        int corn = 0;
        for (const test::TriggerLog::Met& m : logs[i]->met) {
            const bool isCorn = m.tag == scene::tag::kPopcorn || m.tag == scene::tag::kPopcornx;
            EXPECT_TRUE(isCorn) << sensors[i].name << " met " << m.name << " (" << m.tag << ")";
            corn += isCorn;
        }
        if (sensors[i].cornReachesIt) {
            EXPECT_GT(corn, 0) << sensors[i].name;
        }
    }
}

}  // namespace
}  // namespace pw

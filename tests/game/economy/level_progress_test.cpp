// Level progress and the win panel: the goal reached exactly at g and not at g - 1, the bar and
// icon for a saved partial count, the level label, the prize paid and the level counted when the
// panel shows, the tripled prize only after "success", the button to go on after 3 s, and a prize
// that outgrows the float range staying finite in its save file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/interstial_placements.h"
#include "game/economy/level_controller.h"
#include "game/economy/win_ui_manager.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/level_data.h"
#include "game/foundation/level_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/save_store.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/upgrade_data.h"
#include "sdk/ads/ov_mediation.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

constexpr float kNear = 1e-3f;
constexpr int kReloadedScene = 1;
constexpr Vec2 kIconPlaced{-300.0f, -210.0f};  // where the scene puts the icon

class LevelProgress : public ::testing::Test {
protected:
    LevelProgress() {
        ads.emplace(QuickNetwork());
        ads->Start();
        rt.RegisterScene(kReloadedScene, "Next", [this] { ++reloads; });
    }

    // The level's scene: stored "Level" `passed`, `saved` kernels of a goal of 50 already collected.
    void Build(std::int32_t passed = 0, std::int32_t saved = 0, float prize = 100.0f) {
        PlayerPrefs::Current().SetInt(keys::kLevel, passed);
        levelData.cornAmount = {50.0f};
        prizeData.value = prize;
        prizeData.valueIncrease = 1.2f;
        extra.value = 3.0f;

        GameObject& managers = GameObject::Create("Managers");
        managers.AddComponent<SaveManager>();
        managers.AddComponent<SaveController>();
        if (saved > 0) {
            levelData.collectedCorn = saved;
            SaveManager::instance->Save(levelData);
            levelData.collectedCorn = 0;  // the run starts from the editor value and loads the save
        }
        managers.AddComponent<LevelManager>();  // one template: level 1, goal index 0

        GameObject& win = GameObject::Create("Win Panel");
        win.SetActive(false);
        CanvasGroup& group = win.AddComponent<CanvasGroup>();
        group.set_alpha(0.0f);
        WinUIManager& manager = win.AddComponent<WinUIManager>();
        manager.canvasGroup = Ref<CanvasGroup>(group);
        manager.prizeMoneyText = Ref<Text>(Label("Prize", win));
        manager.prizeShadeText = Ref<Text>(Label("Prize Shade", win));
        manager.xMoneyText = Ref<Text>(Label("Tripled", win));
        manager.xShadeText = Ref<Text>(Label("Tripled Shade", win));
        GameObject& loseIt = GameObject::Create("Lose It", &win.transform());
        loseIt.SetActive(false);
        manager.loseItButton = Ref<GameObject>(loseIt);
        manager.nextLevelData = &prizeData;
        manager.levelData = &levelData;
        manager.dispensersData = &board;
        manager.objectsToSave = {&extra};
        manager.sceneBuildIndex = kReloadedScene;
        panel = &manager;

        GameObject& object = GameObject::Create("LevelController");
        LevelController& level = object.AddComponent<LevelController>();
        GameObject& bar = GameObject::Create("Bar");
        bar.AddComponent<RectTransform>();
        Slider& slider = bar.AddComponent<Slider>();
        slider.maxValue = 100.0f;
        level.progressBar = Ref<Slider>(slider);
        GameObject& icon = GameObject::Create("Icon");
        RectTransform& iconRect = icon.AddComponent<RectTransform>();
        iconRect.set_anchoredPosition(kIconPlaced);
        level.popcornIcon = Ref<RectTransform>(iconRect);
        level.levelText = Ref<Text>(Label("Level Label", object));
        level.winCanvas = Ref<GameObject>(win);
        level.levelData = &levelData;
        controller = &level;

        rt.RunFrames(1);
        start = rt.frameTimeTicks();
    }

    Text& Label(const char* name, GameObject& parent) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>("");
    }
    double Now() const { return TicksToSeconds(rt.frameTimeTicks() - start); }
    void RunTo(double seconds) {
        const Ticks target = start + SecondsToTicks(seconds);
        while (rt.frameTimeTicks() < target) rt.RunFrames(1);
    }
    void RunFor(double seconds) { RunTo(Now() + seconds); }
    std::int32_t Money() const { return PlayerPrefs::Current().GetInt(keys::kMoney); }
    float Bar() const { return controller->progressBar->value(); }
    Vec2 Icon() const { return controller->popcornIcon->anchoredPosition(); }
    bool PanelShown() const { return panel->gameObject().activeSelf(); }
    // The level is won from a fresh count: the goal's kernels come in, the panel shows and has
    // its first frame; returns the time of that frame.
    double Win() {
        for (int i = 1; i <= 50; ++i) controller->OnCornCollected(i);
        for (int frame = 0; frame < 120 && !PanelShown(); ++frame) rt.RunFrames(1);
        EXPECT_TRUE(PanelShown());
        rt.RunFrames(1);
        return Now();
    }

    FreshProfile profile{3};
    LevelData levelData{"LevelData"};
    UpgradeData prizeData{"LevelPrize"};
    UpgradeData extra{"IncomeUpgrade"};
    DispensersData board{"DispensersData"};
    Runtime rt;
    std::optional<StandInAds> ads;  // the ad module on the stand-in network, started
    Ticks start = 0;
    int reloads = 0;
    Ref<LevelController> controller;
    Ref<WinUIManager> panel;
};

struct GoalCase {
    std::int32_t amount;
    bool wins;
};
void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.amount << " of 50" << (c.wins ? " wins" : " does not win"); }
class GoalCheck : public LevelProgress, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalCheck, TheGoalIsReachedExactlyAtItsCount) {
    Build();
    controller->OnCornCollected(GetParam().amount);
    EXPECT_EQ(levelData.collectedCorn, 1);
    const bool wins = GetParam().wins;
    RunTo(LevelController::kCheckDelay - 0.05);
    EXPECT_FLOAT_EQ(controller->popcornIcon->transform().localScale().x, 1.0f);
    RunTo(LevelController::kCheckDelay + LevelController::kIconShrinkSeconds + 0.05);
    EXPECT_FLOAT_EQ(controller->popcornIcon->transform().localScale().x, wins ? 0.0f : 1.0f);
    RunTo(LevelController::kCheckDelay + LevelController::kPanelDelay - 0.05);
    EXPECT_FALSE(PanelShown());
    RunTo(LevelController::kCheckDelay + LevelController::kPanelDelay + 0.05);
    EXPECT_EQ(PanelShown(), wins);
}

INSTANTIATE_TEST_SUITE_P(Goal50, GoalCheck,
                         ::testing::Values(GoalCase{49, false}, GoalCase{50, true}, GoalCase{51, true}),
                         [](const auto& info) { return "Collected" + std::to_string(info.param.amount); });

TEST_F(LevelProgress, EveryKernelMovesTheBarAndTheIconAtOnce) {
    Build();
    controller->OnCornCollected(10);
    EXPECT_NEAR(Bar(), 20.0f, kNear);
    EXPECT_NEAR(Icon().x, 0.2f * LevelController::kIconTravel + LevelController::kIconStartX, kNear);
    EXPECT_NEAR(Icon().y, LevelController::kIconY, kNear);
}

TEST_F(LevelProgress, TheCountIsSavedWhenTheAppPausesResumesOrQuits) {
    Build();
    struct Step {
        std::int32_t collected;
        void (*send)(Runtime&);
    };
    const Step steps[] = {{3, [](Runtime& r) { r.Pause(true); }},
                          {5, [](Runtime& r) { r.Pause(false); }},
                          {8, [](Runtime& r) { r.Quit(); }}};
    std::int32_t amount = 0;
    for (const Step& step : steps) {
        while (amount < step.collected) controller->OnCornCollected(++amount);
        step.send(rt);
        LevelData saved("LevelData");
        SaveManager::instance->Load(levelData, saved);
        EXPECT_EQ(saved.collectedCorn, step.collected);
    }
}

struct SavedCase {
    std::int32_t saved;
    float bar;
    float iconX;
};
void PrintTo(const SavedCase& c, std::ostream* os) {
    *os << c.saved << " saved: bar " << c.bar << ", icon x " << c.iconX;
}
class SavedProgress : public LevelProgress, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedProgress, TheBarAndIconShowTheSavedCount) {
    Build(0, GetParam().saved);
    RunTo(LevelController::kRestoreSeconds + 0.05);
    EXPECT_NEAR(Bar(), GetParam().bar, kNear);
    EXPECT_NEAR(Icon().x, GetParam().iconX, kNear);
    EXPECT_FALSE(PanelShown());  // restoring is not winning
}

INSTANTIATE_TEST_SUITE_P(Counts, SavedProgress,
                         ::testing::Values(SavedCase{0, 0.0f, kIconPlaced.x}, SavedCase{25, 50.0f, -30.0f},
                                           SavedCase{50, 100.0f, 225.0f}),
                         [](const auto& info) { return "Saved" + std::to_string(info.param.saved); });

class LevelLabel : public LevelProgress, public ::testing::WithParamInterface<std::pair<std::int32_t, std::string>> {};

TEST_P(LevelLabel, CountsEveryLevelPassed) {
    Build(GetParam().first);
    EXPECT_EQ(controller->levelText->text(), GetParam().second);
}

// Twelve passed with five templates: template 3 is played, the label still reads 13.
INSTANTIATE_TEST_SUITE_P(Passed, LevelLabel,
                         ::testing::Values(std::pair<std::int32_t, std::string>{0, "Level 1"}, std::pair<std::int32_t, std::string>{1, "Level 2"},
                                           std::pair<std::int32_t, std::string>{12, "Level 13"}),
                         [](const auto& info) { return "Passed" + std::to_string(info.param.first); });

// The goal counts every level passed: past the designer's list each level adds the step to the
// one before, while the level templates (the looks) start again from the first. With the goal
// taken from the template's index, level 13 played level 1's goal again.
struct RisingCase {
    std::int32_t passed;
    float goal;
};
void PrintTo(const RisingCase& c, std::ostream* os) { *os << c.passed << " passed: goal " << c.goal; }
class RisingGoal : public LevelProgress, public ::testing::WithParamInterface<RisingCase> {};

TEST_P(RisingGoal, GoalsPastTheListKeepRisingByTheStep) {
    Build(GetParam().passed);
    levelData.cornAmount = {100.0f, 250.0f, 400.0f};
    levelData.goalStepPastList = 400.0f;
    const float goal = GetParam().goal;
    EXPECT_FLOAT_EQ(controller->Goal(), goal);
    const auto amount = static_cast<std::int32_t>(goal);
    controller->OnCornCollected(amount - 1);
    RunFor(LevelController::kCheckDelay + LevelController::kPanelDelay + 0.05);
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(Bar(), 100.0f * static_cast<float>(amount - 1) / goal, kNear);
    controller->OnCornCollected(amount);
    RunFor(LevelController::kCheckDelay + LevelController::kPanelDelay + 0.05);
    EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(Passed, RisingGoal,
                         ::testing::Values(RisingCase{0, 100.0f}, RisingCase{2, 400.0f}, RisingCase{3, 800.0f},
                                           RisingCase{12, 4400.0f}, RisingCase{-4, 100.0f}),
                         [](const auto& info) {
                             const std::int32_t p = info.param.passed;
                             return (p < 0 ? "Damaged" : "Passed") + std::to_string(p < 0 ? -p : p);
                         });

TEST_F(LevelProgress, ThePanelPaysThePrizeCountsTheLevelAndSavesWhenShown) {
    Build(0, 0, 12.5f);
    const std::int32_t before = Money();
    Win();
    EXPECT_EQ(panel->prizeMoneyText->text(), "$ 12.5");
    EXPECT_EQ(panel->prizeShadeText->text(), "$ 12.5");
    EXPECT_EQ(panel->xMoneyText->text(), "$ 37.5");
    EXPECT_EQ(panel->xShadeText->text(), "$ 37.5");
    EXPECT_EQ(Money(), before + 12);
    EXPECT_EQ(panel->levelPrize(), 12);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kLevel), 1);
    EXPECT_FLOAT_EQ(prizeData.value, 15.0f);
    EXPECT_EQ(prizeData.level, 1);
    EXPECT_EQ(levelData.collectedCorn, 0);
    for (const DataAsset* asset : std::initializer_list<const DataAsset*>{&levelData, &prizeData, &board, &extra})
        EXPECT_TRUE(std::filesystem::exists(SaveFilePath(DataDirectory(), *asset))) << asset->name;
    EXPECT_TRUE(panel->canvasGroup->interactable);
    RunFor(WinUIManager::kFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha(), 1.0f);

    // Further kernels at or past the goal show the panel again: nothing is paid twice.
    controller->OnCornCollected(51);
    RunFor(2.0);
    EXPECT_EQ(Money(), before + 12);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kLevel), 1);
    EXPECT_EQ(reloads, 0);  // the panel waits for the player
}

TEST_F(LevelProgress, TheTripledPrizeComesOnlyAfterSuccess) {
    Build(0, 0, 12.5f);
    Win();
    const std::int32_t paid = Money();

    // The player closes the first advert before its end: "fail", nothing paid, the panel stays.
    ads->network->settings.skipAfterSeconds = 0.5f;
    panel->WatchAd();
    const auto& asked = ads->requests.rewardeds;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].placement, "Get 3X Prize");
    EXPECT_EQ(asked[0].argString, "gained");
    EXPECT_EQ(asked[0].argInt, 100);
    ASSERT_TRUE(RunUntil(rt, [&] { return ads->Idle(); }, 2.0));
    rt.RunFrames(2);
    EXPECT_EQ(Money(), paid);
    EXPECT_EQ(reloads, 0);  // the panel stays

    // The second one plays to its end: the reward pays the rest of the tripled prize.
    ads->network->settings.skipAfterSeconds = -1.0f;
    ASSERT_TRUE(RunUntil(rt, [&] { return ads->module->IsRewardedAdReady(); }, 2.0));
    panel->WatchAd();
    EXPECT_EQ(Money(), paid) << "nothing for \"succeeded\"";
    ASSERT_TRUE(RunUntil(rt, [&] { return ads->Idle(); }, 2.0));
    EXPECT_EQ(Money(), paid + 24);  // 36 in all, not 37.5
    rt.RunFrames(1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(rt.activeSceneIndex(), kReloadedScene);
}

// One advert, one payment: a second tap on "Get 3X Prize" while its advert is on its way asks
// for nothing, where it would have been paid, and the next level loaded, once per tap.
TEST_F(LevelProgress, ADoubleTapOnTheTripledPrizeWatchesOneAdvertAndPaysOnce) {
    Build(0, 0, 12.5f);
    Win();
    const std::int32_t paid = Money();
    ASSERT_TRUE(RunUntil(rt, [&] { return ads->module->IsRewardedAdReady(); }, 2.0));
    panel->WatchAd();
    panel->WatchAd();
    EXPECT_EQ(ads->requests.rewardeds.size(), 1u);
    ASSERT_TRUE(RunUntil(rt, [&] { return ads->Idle(); }, 2.0));
    rt.RunFrames(2);
    EXPECT_EQ(Money(), paid + 24);
    EXPECT_EQ(reloads, 1);
}

TEST_F(LevelProgress, TheGoOnButtonAfterThreeSecondsLeadsOnWithoutAnAdModule) {
    ads.reset();  // no ad module: the hub's requests go nowhere
    Build();
    const double shown = Win();
    RunTo(shown + WinUIManager::kLoseItDelay - 0.05);
    EXPECT_FALSE(panel->loseItButton->activeSelf());
    RunTo(shown + WinUIManager::kLoseItDelay + 0.05);
    EXPECT_TRUE(panel->loseItButton->activeSelf());
    panel->WatchAd();  // vanishes
    rt.RunFrames(1);
    EXPECT_EQ(reloads, 0);
    panel->NextLevel();
    rt.RunFrames(1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(LevelProgress, GoingOnAsksTheHubForTheNextLevelInterstitialDirectly) {
    Build();
    Win();
    panel->NextLevel();
    const auto& asked = ads->requests.interstitials;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].placement, InterstialPlacements::kNextLevel);
    EXPECT_FALSE(asked[0].hasCallback);
    rt.RunFrames(1);
    EXPECT_EQ(reloads, 1);  // not waiting for the advert
}

TEST_F(LevelProgress, APrizePastTheFloatRangeStaysFiniteAndThePayoutSaturates) {
    struct Case {
        float value, increase, grown;
    };
    const float kMax = std::numeric_limits<float>::max();
    for (const Case c : {Case{100.0f, 1.2f, 120.0f}, Case{3e38f, 1.2f, kMax}, Case{kMax, 1.2f, kMax}, Case{5.0f, NAN, 5.0f}})
        EXPECT_FLOAT_EQ(WinUIManager::GrownPrize(c.value, c.increase), c.grown) << c.value << " x " << c.increase;
    EXPECT_EQ(WinUIManager::PrizeOf(3e38f), std::numeric_limits<std::int32_t>::max());

    Build(0, 0, 3e38f);
    Win();
    EXPECT_EQ(Money(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prizeData.value, kMax);
    // The save file holds the number: read back, it is the same finite prize.
    UpgradeData readBack("LevelPrize");
    SaveManager::instance->Load(prizeData, readBack);
    EXPECT_EQ(readBack.value, kMax);
    EXPECT_EQ(panel->xMoneyText->text(), "$ 3.402823E+38");
}

}  // namespace
}  // namespace pw::test

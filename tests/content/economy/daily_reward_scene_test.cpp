// The daily calendar of the booted game: a first launch shows it over the game, the real claim
// button pays the first day's money, and once the panel has faded the game's buttons answer again.
#include <gtest/gtest.h>

#include "content/scenes/game_content.h"
#include "content/templates/daily_reward_panel.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/stored_keys.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw {
namespace {

class DailyRewardScene : public ::testing::Test {
protected:
    DailyRewardScene() {
        LocalClock::SetSource([] { return LocalDateTime{2024, 6, 12, 10, 0, 0, {}}; });
        content::BootGame(runtime);
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
    }
    ~DailyRewardScene() override { LocalClock::ResetSource(); }

    Button& SceneButton(const char* name) {
        GameObject* object = runtime.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Button>();
    }
    float PanelAlpha() { return runtime.Find("Daily Reward Panel")->GetComponent<CanvasGroup>()->alpha(); }
    bool Click(const char* name) { return runtime.Module<UiSystem>().Click(SceneButton(name)); }

    test::FreshProfile profile{13};
    Runtime runtime;
    test::GeolocationStub geolocation;
};

TEST_F(DailyRewardScene, AFirstLaunchClaimsTheFirstDaysMoneyThroughTheButtonAndGivesTheGameBack) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    runtime.RunSeconds(0.6);
    ASSERT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kDay), 12);
    const std::int32_t before = PlayerPrefs::Current().GetInt(keys::kMoney);
    EXPECT_FALSE(Click("Income Button")) << "the calendar covers the game";

    ASSERT_TRUE(Click("Claim Button"));
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kRewardIndex), 1);
    runtime.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kMoney), before + static_cast<std::int32_t>(content::kDailyIncomeAmount));

    runtime.RunSeconds(1.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    EXPECT_TRUE(Click("Income Button")) << "the game answers once the calendar is gone";

    runtime.LoadScene(content::kGameScene);  // the next level, the same day
    runtime.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kRewardIndex), 1);
}

}  // namespace
}  // namespace pw

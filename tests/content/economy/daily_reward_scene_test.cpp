// The daily calendar of the booted game: a first launch shows it over the game, the real claim
// button pays the first day's money, and once the panel has faded the game's buttons answer again.
// On a first launch that asks a consent question (the desktop's tracking prompt, the GDPR panel)
// the question comes first and the calendar only after its answer, never both on screen at once.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/game_content.h"
#include "content/templates/daily_reward_panel.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/tracking_prompt.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/stored_keys.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"
#include "tests/support/loopback_server.h"

namespace pw {
namespace {

constexpr const char* kNoGdprPlace = R"({"status":"success","countryCode":"US","region":"NY"})";
constexpr const char* kGdprPlace = R"({"status":"success","countryCode":"FR","region":"IDF"})";

class DailyRewardScene : public ::testing::Test {
protected:
    DailyRewardScene() {
        OVTrackingAutorization::ClearConf();
        LocalClock::SetSource([] { return LocalDateTime{2024, 6, 12, 10, 0, 0, {}}; });
    }
    ~DailyRewardScene() override {
        LocalClock::ResetSource();
        TrackingPrompt::Reset();
        OVTrackingAutorization::ClearConf();
    }

    // The game from its opening into the game scene; the place is what the lookup answers.
    void Boot(const char* place = kNoGdprPlace) {
        geolocation.emplace(place);
        OVTrackingAutorization::OnInitialized.Subscribe([this] { ++consentEnded; });
        content::BootGame(runtime);
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
    }
    // Frames until the consent sequence has ended (it waits on the loopback lookup).
    bool ConsentEnded() { return test::RunFramesUntil(runtime, [this] { return consentEnded > 0; }); }

    Button& SceneButton(const char* name) {
        GameObject* object = runtime.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Button>();
    }
    float PanelAlpha() { return runtime.Find("Daily Reward Panel")->GetComponent<CanvasGroup>()->alpha(); }
    bool Click(const char* name) { return runtime.Module<UiSystem>().Click(SceneButton(name)); }
    bool Shown(const char* name) { return runtime.Find(name) != nullptr; }  // finds active objects only
    // A tap on the middle of the object at this path ("Toggle 1/Box"), the way a finger lands.
    bool TapAt(const std::string& path) {
        const std::size_t slash = path.find('/');
        GameObject* object = runtime.Find(path.substr(0, slash));
        if (object && slash != std::string::npos) {
            GameObject* child = nullptr;
            for (int i = 0; i < object->transform().childCount(); ++i)
                if (object->transform().GetChild(i).gameObject().name() == path.substr(slash + 1))
                    child = &object->transform().GetChild(i).gameObject();
            object = child;
        }
        if (!object) return false;
        Vec2 corners[4];
        object->GetComponent<RectTransform>()->GetScreenCorners(corners);
        return runtime.Module<UiSystem>().Tap(0.25f * (corners[0] + corners[1] + corners[2] + corners[3])).acted;
    }

    test::FreshProfile profile{13};
    Runtime runtime;
    std::optional<test::GeolocationStub> geolocation;
    int consentEnded = 0;
};

TEST_F(DailyRewardScene, AFirstLaunchClaimsTheFirstDaysMoneyThroughTheButtonAndGivesTheGameBack) {
    Boot();
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    ASSERT_TRUE(ConsentEnded());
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

// A first launch with a consent question: who asks it, what it looks like, and the taps that
// answer it.
struct FirstQuestion {
    const char* name;
    bool platformAsksTracking;
    const char* place;
    const char* panel;
    std::vector<std::string> answer;
};

void PrintTo(const FirstQuestion& question, std::ostream* os) { *os << question.name; }

class DailyRewardAfterConsent : public DailyRewardScene, public ::testing::WithParamInterface<FirstQuestion> {};

TEST_P(DailyRewardAfterConsent, TheQuestionComesFirstAndTheCalendarAfterItsAnswer) {
    const FirstQuestion& question = GetParam();
    TrackingPrompt::SetPlatformAsks(question.platformAsksTracking);
    Boot(question.place);
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    // The tracking prompt asks before the lookup goes out; the GDPR panel waits for its answer.
    ASSERT_TRUE(test::RunFramesUntil(runtime, [&] { return Shown(question.panel); }));

    runtime.RunSeconds(5.0);  // a player reading the question
    EXPECT_TRUE(Shown(question.panel));
    EXPECT_EQ(consentEnded, 0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "no calendar under the question";
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kDay), 0) << "not seen yet: a launch left here shows it next time";

    for (const std::string& tap : question.answer) {
        // A later question may wait on the lookup: the calendar stays away meanwhile too.
        ASSERT_TRUE(test::RunFramesUntil(runtime, [&] { return Shown(tap.substr(0, tap.find('/')).c_str()); })) << tap;
        EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f) << "before " << tap;
        ASSERT_TRUE(TapAt(tap)) << tap;
    }
    ASSERT_TRUE(ConsentEnded());
    EXPECT_FALSE(Shown(question.panel));
    runtime.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kDay), 12);
    ASSERT_TRUE(Click("Claim Button"));
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kRewardIndex), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FirstLaunch, DailyRewardAfterConsent,
    ::testing::Values(FirstQuestion{"DesktopTrackingPrompt", true, kNoGdprPlace, "Tracking Prompt", {"Allow Button"}},
                      FirstQuestion{"GdprPanel", false, kGdprPlace, "Consent Panel",
                                    {"Toggle 1/Box", "Toggle 2/Box", "Toggle 3/Box", "Accept Button"}},
                      FirstQuestion{"TrackingPromptThenGdprPanel", true, kGdprPlace, "Tracking Prompt",
                                    {"Deny Button", "Toggle 1/Box", "Toggle 2/Box", "Toggle 3/Box", "Accept Button"}}),
    [](const ::testing::TestParamInfo<FirstQuestion>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pw

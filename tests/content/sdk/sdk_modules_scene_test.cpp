// The toolkit's modules as the booted game has them: placed by the opening scene, still there
// (once each) after the game scene has loaded and reloaded, and the console opened by quick taps
// in its corner through the input's scripted timeline.
#include <gtest/gtest.h>

#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "sdk/analytics/ov_analytics_manager.h"
#include "sdk/analytics/ov_game_analytics.h"
#include "sdk/consent/ov_gdpr.h"
#include "sdk/consent/ov_platform_att.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "sdk/consent/ov_tracking_autorization_manager.h"
#include "sdk/services/analytics_service.h"
#include "sdk/tools/ov_debug_console.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw::test {
namespace {

// Boots the whole game once per test and hands it over in the game scene, with the consent
// sequence ended. The constructor first clears the static consent and analytics state, then boots
// and waits in two stages: for the consent callback, then for the scene change. The tests work on
// that running game, one by reloading the scene and counting modules, the other by scripting taps
// and reading the console's text. The destructor resets the static state again, since it outlives
// the runtime.
class SdkModulesScene : public ::testing::Test {
protected:
    SdkModulesScene() {
        OVTrackingAutorization::ClearConf();
        OVGameAnalytics::isInit = false;
        // Subscribed before the boot, so an end of the sequence early in the boot is counted too.
        OVTrackingAutorization::OnInitialized.Subscribe([this] { ++consentEnded; });
        content::BootGame(runtime);
        // The consent sequence waits on the loopback lookup; the opening on game time.
        RunFramesUntil(runtime, [&] { return consentEnded > 0; });
        // Bounded at 600 frames, so an opening that never finishes fails a test's checks instead
        // of hanging the run.
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
    }
    ~SdkModulesScene() override {
        OVTrackingAutorization::ClearConf();
        OVGameAnalytics::isInit = false;
        services::AnalyticsService::Reset();
    }
    template <class T>
    size_t Count() const {
        return runtime.FindObjectsOfType<T>().size();
    }

    // Declared before the runtime, so the profile is set up first and outlives it.
    FreshProfile profile{21};
    Runtime runtime;
    GeolocationStub geolocation;
    int consentEnded = 0;
};

TEST_F(SdkModulesScene, TheModulesOutliveTheOpeningAndAReloadOnceEach) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    EXPECT_EQ(consentEnded, 1);
    EXPECT_TRUE(services::AnalyticsService::initialized());
    // The game scene is already active, so this is a reload: a module lost with its scene would
    // count 0, one placed again 2.
    runtime.LoadScene(content::kGameScene);
    runtime.RunFrames(2);
    EXPECT_EQ(Count<OVAnalyticsManager>(), 1u);
    EXPECT_EQ(Count<OVGameAnalytics>(), 1u);
    EXPECT_EQ(Count<OVTrackingAutorizationManager>(), 1u);
    EXPECT_EQ(Count<OVPlatformATT>(), 1u);
    EXPECT_EQ(Count<OVGDPR>(), 1u);
    EXPECT_EQ(Count<OVDebugConsole>(), 1u);
    EXPECT_EQ(consentEnded, 1) << "the sequence ran once";
}

TEST_F(SdkModulesScene, FiveQuickTapsInTheTopRightCornerOpenTheConsoleWithTheRunsLog) {
    EXPECT_EQ(runtime.Find("Console Panel"), nullptr) << "hidden: not among the active objects";
    InputSystem& input = runtime.Module<InputSystem>();
    const Vec2 corner(static_cast<float>(Screen::Width()) - 20.0f, static_cast<float>(Screen::Height()) - 20.0f);
    // Taps fall on frames +1, +3, +5 and +7, leaving a frame between them; the one elsewhere
    // follows on +9, within the ten frames run below.
    for (int i = 0; i < 4; ++i) input.scripted().Tap(runtime.frameCount() + 1 + 2 * i, corner);
    input.scripted().Tap(runtime.frameCount() + 9, Vec2(corner.x, corner.y - 400.0f));  // elsewhere: not counted
    runtime.RunFrames(10);
    EXPECT_EQ(runtime.Find("Console Panel"), nullptr);
    // The fifth tap in the corner: the stray one before it neither counted nor cleared the four.
    input.scripted().Tap(runtime.frameCount() + 1, corner);
    runtime.RunFrames(2);
    ASSERT_NE(runtime.Find("Console Panel"), nullptr);
    const std::string& text = OVDebugConsole::Instance()._text->text();
    EXPECT_NE(text.find("[OV Analytics] Version : 3.1"), std::string::npos) << text;
    EXPECT_NE(text.find("Localisation found : {US ; NY}"), std::string::npos) << text;
}

}  // namespace
}  // namespace pw::test

// The toolkit's modules as the booted game has them: placed by the opening scene, still there
// (once each) after the game scene has loaded and reloaded, and the console opened by its hidden
// spot through the real pointer routing.
#include <gtest/gtest.h>

#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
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

class SdkModulesScene : public ::testing::Test {
protected:
    SdkModulesScene() {
        OVTrackingAutorization::ClearConf();
        OVGameAnalytics::isInit = false;
        OVTrackingAutorization::OnInitialized.Subscribe([this] { ++consentEnded; });
        content::BootGame(runtime);
        // The consent sequence waits on the loopback lookup; the opening on game time.
        RunFramesUntil(runtime, [&] { return consentEnded > 0; });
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

    FreshProfile profile{21};
    Runtime runtime;
    GeolocationStub geolocation;
    int consentEnded = 0;
};

TEST_F(SdkModulesScene, TheModulesOutliveTheOpeningAndAReloadOnceEach) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    EXPECT_EQ(consentEnded, 1);
    EXPECT_TRUE(services::AnalyticsService::initialized());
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

TEST_F(SdkModulesScene, FiveTapsOnTheHiddenSpotOpenTheConsoleWithTheRunsLog) {
    GameObject* spot = runtime.Find("Console Hotspot");
    ASSERT_NE(spot, nullptr);
    GameObject* panel = runtime.Find("Console Panel");
    EXPECT_EQ(panel, nullptr) << "hidden: not among the active objects";
    UiSystem& ui = runtime.Module<UiSystem>();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ui.Click(*spot->GetComponent<Button>()));
        runtime.RunFrames(1);
    }
    panel = runtime.Find("Console Panel");
    ASSERT_NE(panel, nullptr);
    const std::string& text = OVDebugConsole::Instance()._text->text();
    EXPECT_NE(text.find("[OV Analytics] Version : 3.1"), std::string::npos) << text;
    EXPECT_NE(text.find("Localisation found : {US ; NY}"), std::string::npos) << text;
}

}  // namespace
}  // namespace pw::test

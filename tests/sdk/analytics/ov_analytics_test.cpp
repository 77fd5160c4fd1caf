// The analytics hub with its real modules in a first scene: start-up, what each event becomes
// at the analytics service, the log lines, events before initialisation, a second Init, and
// the provider's faults (no service object, no settings).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/analytics/ov_analytics_manager.h"
#include "sdk/analytics/ov_game_analytics.h"
#include "sdk/analytics/ov_game_analytics_settings.h"
#include "sdk/services/analytics_service.h"
#include "sdk/tools/ov_settings_store.h"
#include "tests/support/fresh_profile.h"

namespace pw::test {
namespace {

using services::AnalyticsService;
using Json = nlohmann::ordered_json;

// Raises a progression event at its creation: after the modules subscribed, before they start.
class EarlyReporter final : public Component {
public:
    // Level "1" has an empty second part and -1 as its score, which is how an event says it has
    // none.
    void Awake() override { OVAnalytics::NewProgressionEvent(LevelStatus::Start, "1", "", -1); }
};

// Each test sets the three flags first and then calls Start(), because the scene is built from
// them only at that point. The service's record and `isInit` are static and outlive a Runtime, so
// they are reset on both sides of a test.
class Analytics : public ::testing::Test {
protected:
    Analytics() {
        Log::SetStderrEnabled(false);
        AnalyticsService::Reset();
        OVGameAnalytics::isInit = false;
        // The scene function captures `this` and runs when scene 0 is loaded, not here, so a flag
        // changed in a test body still takes effect.
        runtime.RegisterScene(0, "First scene", [this] {
            GameObject::Create("OVAnalyticsManager").AddComponent<OVAnalyticsManager>();
            GameObject& provider = GameObject::Create("StatsKit");
            // The service object goes on the same game object as the provider, and before it.
            // Leaving it out gives the case where the provider reports that the scene object is
            // missing.
            if (withServiceObject) provider.AddComponent<services::AnalyticsServiceObject>();
            provider.AddComponent<OVGameAnalytics>();
            if (withEarlyReporter) GameObject::Create("Reporter").AddComponent<EarlyReporter>();
        });
    }
    // The body runs before the members are destroyed, so `runtime` and `profile` still exist while
    // the static state is cleared.
    ~Analytics() override {
        Log::SetStderrEnabled(true);
        AnalyticsService::Reset();
        OVGameAnalytics::isInit = false;
    }
    // The order matters: settings first, then the scene, then one frame, since the modules start
    // at their first frame and the provider needs its keys by then.
    void Start() {
        if (withSettings) {
            // The keys are written through the reference into the store's own object, so
            // `settings` must stay a reference: a copy would leave the stored keys unset.
            auto& settings = OVSettingsStore::Get().LoadOrMake<OVGameAnalyticsSettings>();
            settings.gameAnalyticsAndroidGameKey = "game-key";
            settings.gameAnalyticsAndroidSecretKey = "secret-key";
        }
        runtime.LoadScene(0);
        runtime.RunFrames(1);
    }
    // Valid only once a call has been recorded, since back() on an empty list is undefined. The
    // result refers to the newest entry, so fetch it again after each event.
    const Json& LastCall() const { return AnalyticsService::Calls().back(); }

    // Declared before `runtime`, so the profile is in place when the runtime is built and is
    // destroyed after it.
    FreshProfile profile{7};
    Runtime runtime;
    bool withServiceObject = true;
    bool withSettings = true;
    bool withEarlyReporter = false;
};

TEST_F(Analytics, TheManagerStartsTheProviderAtItsFirstFrameAndEveryCallReachesTheFile) {
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OV Analytics] Initialization started !"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OV StatsKit] Initialization started"));
    ASSERT_TRUE(AnalyticsService::initialized());
    const auto& calls = AnalyticsService::Calls();
    // Fatal on a mismatch, because the lines below index the calls directly. Start-up makes
    // exactly five, in this order.
    ASSERT_EQ(calls.size(), 5u);
    // The game key is recorded as it is, but of the secret key only the fact that one was given.
    EXPECT_EQ(calls[0].dump(), R"({"call":"configureAndroid","gameKey":"game-key","secretKeyGiven":true,"build":"0.0.0"})");
    EXPECT_EQ(calls[1].dump(), R"({"call":"setInfoLog","editor":false,"builds":false})");
    EXPECT_EQ(calls[2].dump(), R"({"call":"setFpsReports","average":true,"critical":true})");
    EXPECT_EQ(calls[3]["call"], "subscribeImpressionRevenue");
    EXPECT_EQ(calls[4]["call"], "initialize");

    OVAnalytics::NewDesignEvent("Interstitial:Dismissed", 0.0f);
    // Read while the service is still running, so each line must already be on disk by the time
    // its call returns. Six lines are the five from start-up plus this event.
    std::ifstream file(profile.dir() / AnalyticsService::kCallFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], R"({"call":"designEvent","eventId":"Interstitial:Dismissed","value":0.0,"initialized":true})");
    EXPECT_EQ(lines[0].find("secret-key"), std::string::npos) << "a secret is never written down";
}

TEST_F(Analytics, ProgressionStatusesAndScoresMapToTheService) {
    Start();
    struct Case {
        LevelStatus status;
        int score;
        const char* sent;
        bool hasScore;
    };
    // A score of -1 means none and leaves the field out, while 0 is a real score and is sent. The
    // status cast from 9 is sent as Start, with its score of 5 kept.
    const Case cases[] = {
        {LevelStatus::Start, -1, "Start", false},
        {LevelStatus::Complete, 120, "Complete", true},
        {LevelStatus::Fail, 0, "Fail", true},
        {static_cast<LevelStatus>(9), 5, "Start", true},
    };
    for (const Case& c : cases) {
        OVAnalytics::NewProgressionEvent(c.status, "Level 3", "", c.score);
        EXPECT_EQ(LastCall()["status"], c.sent);
        EXPECT_EQ(LastCall().contains("score"), c.hasScore);
        // LastCall() is const, and reading a missing key from a const JSON object is undefined, so
        // the score is read only where one is expected.
        if (c.hasScore) {
            EXPECT_EQ(LastCall()["score"], c.score);
        }
    }
    LogCapture log;
    // The log line prints the raw -1, although the call to the service carries no score for it.
    OVAnalytics::NewProgressionEvent(LevelStatus::Start, "Level 3", "a", -1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OV StatsKit] Progression Event triggered : { Start ; Level 3 ; a ; -1}"));
}

TEST_F(Analytics, AdActionsAndTypesMapByNameAndAnythingElseIsUndefined) {
    Start();
    struct Case {
        int value;
        const char* action;
        const char* type;
    };
    // One number is cast to both enums, so row 3 checks the action Loaded and the type OfferWall
    // together. Rows 7 and 8 lie past the last mapped value of both.
    const Case cases[] = {
        {0, "Undefined", "Undefined"},      {1, "Clicked", "Banner"},        {2, "FailedShow", "Interstitial"},
        {3, "Loaded", "OfferWall"},         {4, "Request", "Playable"},      {5, "RewardReceived", "RewardedVideo"},
        {6, "Show", "Video"},               {7, "Undefined", "Undefined"},   {8, "Undefined", "Undefined"},
    };
    // Opened after Start(), so the start-up lines cannot break the check that nothing was logged.
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OVAnalytics::NewAdEvent(static_cast<AdAction>(c.value), static_cast<AdType>(c.value), "AdSdk", "default");
        EXPECT_EQ(LastCall()["action"], c.action);
        EXPECT_EQ(LastCall()["type"], c.type);
        EXPECT_EQ(LastCall()["sdkName"], "AdSdk");
        EXPECT_EQ(LastCall()["placement"], "default");
    }
    EXPECT_TRUE(log.Lines().empty()) << "ad events are not logged";
}

TEST_F(Analytics, DesignEventsAreLoggedOnceAndSentWithTheirFields) {
    Start();
    LogCapture log;
    OVAnalytics::NewDesignEvent("Rewarded:succeeded", 0.0f);
    // This overload adds named fields: the log shows them between the id and the value, and the
    // service receives them as a "fields" object.
    OVAnalytics::NewDesignEvent("NetworkAttribution:organic", {{"count", 2}, {"network", "organic"}}, 1.5f);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The log prints a value of 0.0f as "0", whereas the recorded JSON keeps it as 0.0.
    EXPECT_EQ(lines[0].text, "<color=#FFFFFF>[OV StatsKit] Design Event triggered : {Rewarded:succeeded ; 0}</color>");
    EXPECT_NE(lines[1].text.find("Design Event triggered : {NetworkAttribution:organic ; {count: 2, network: organic} ; 1.5}"),
              std::string::npos)
        << lines[1].text;
    EXPECT_EQ(LastCall().dump(),
              R"({"call":"designEvent","eventId":"NetworkAttribution:organic","value":1.5,"fields":{"count":2,"network":"organic"},"initialized":true})");
}

TEST_F(Analytics, EventsBeforeInitialisationAreLoggedThenDroppedWithAWarning) {
    // Set before Start(), which builds the scene and so creates the reporter.
    withEarlyReporter = true;
    LogCapture log;
    Start();
    EXPECT_TRUE(log.ContainsAll(LogLevel::Info, {"[OV StatsKit] Progression Event triggered : { Start ; 1 ;  ; -1}"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OrvaneSDK : StatsKit is not initialize"));
    // The event is not queued: even after the provider has initialised, no progression call
    // appears in the record.
    for (const auto& call : AnalyticsService::Calls()) EXPECT_NE(call["call"], "progressionEvent");
    EXPECT_TRUE(AnalyticsService::initialized()) << "the provider still starts at its first frame";
}

TEST_F(Analytics, ASecondInitOnlyWarns) {
    Start();
    // The count is copied before the second Init, so it can be compared with the record
    // afterwards.
    const size_t calls = AnalyticsService::Calls().size();
    LogCapture log;
    OVAnalytics::Init();
    // The start message is logged before the check for an earlier start, so a second Init gives
    // both this line and the warning, but no new service call.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OV StatsKit] Initialization started"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OrvaneSDK : StatsKit is already initialize"));
    EXPECT_EQ(AnalyticsService::Calls().size(), calls);
}

TEST_F(Analytics, WithoutTheServiceObjectTheProviderNeverStarts) {
    withServiceObject = false;
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene object has not been instantiated"));
    // `isInit` says that a start was attempted, not that it worked: here it is true while the
    // service itself is not initialised.
    EXPECT_TRUE(OVGameAnalytics::isInit) << "set before the check, so a second Init only warns";
    EXPECT_FALSE(AnalyticsService::initialized());
}

TEST_F(Analytics, WithoutItsSettingsTheProviderStopsBeforeConfiguring) {
    withSettings = false;
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no settings asset at Orvane/OVGameAnalyticsSettings"));
    // Not even configureAndroid is recorded, so the settings are checked ahead of the first
    // service call.
    EXPECT_TRUE(AnalyticsService::Calls().empty());
}

}  // namespace
}  // namespace pw::test

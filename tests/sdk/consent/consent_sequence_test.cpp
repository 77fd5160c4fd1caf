// The consent sequence with the toolkit's modules as the opening scene places them, the
// geolocation lookup answered by a loopback server: where the GDPR panel is shown, the panel's
// toggles and button, the stored answer on the next launch, the network's failures, and the
// desktop's tracking prompt.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "content/scenes/sdk_modules.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/toggle.h"
#include "sdk/analytics/ov_game_analytics.h"
#include "sdk/consent/localisation_utils.h"
#include "sdk/consent/ov_consent_settings.h"
#include "sdk/consent/ov_gdpr.h"
#include "sdk/consent/ov_platform_att.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "sdk/services/analytics_service.h"
#include "engine/platform/tracking_prompt.h"
#include "sdk/tools/ov_settings_store.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/loopback_server.h"

namespace pw::test {
namespace {

using Hub = OVTrackingAutorization;

// One launch of the app: a runtime with the opening scene's modules, the lookup pointed at `url`.
class Launch {
public:
    // Loading the scene here starts a new consent sequence. The hub, its location and the
    // analytics flag are static and outlive a runtime, so they are cleared first, as a new process
    // would have them. Stored preferences are left alone, which is how an answer given in one
    // Launch reaches the next.
    explicit Launch(const std::string& url, float timeoutSeconds = 10.0f) {
        Hub::ClearConf();
        Hub::location = Location{};
        OVGameAnalytics::isInit = false;
        auto& settings = OVSettingsStore::Get().LoadOrMake<OVConsentSettings>();
        // Set before the scene is loaded, so the modules find this address and timeout from their
        // first frame.
        settings.geolocationUrl = url;
        settings.geolocationTimeoutSeconds = timeoutSeconds;
        // Subscribed before the scene loads, so an end reached during start-up is counted too. The
        // handler holds this object's address.
        Hub::OnInitialized.Subscribe([this] { ++initialized; });
        runtime.RegisterScene(0, "Opening", [] { content::BuildSdkModules(); });
        runtime.LoadScene(0);
    }
    // The body runs before the members are destroyed, so the static state is cleared while the
    // runtime still exists.
    ~Launch() {
        Hub::ClearConf();
        OVGameAnalytics::isInit = false;
        services::AnalyticsService::Reset();
    }
    // Frames until the sequence ended or waits for the player (the GDPR panel or the prompt).
    bool RunUntilSettled() {
        // A lookup in flight meets none of the three conditions, so frames keep running until it
        // is answered or fails. After a prompt is answered this can be called again to run on to
        // the next stop.
        return RunFramesUntil(runtime, [&] { return initialized > 0 || PanelShown() || PromptShown(); });
    }
    // Dereferenced without a check, so the opening scene must be loaded and still hold the module.
    OVGDPR& gdpr() { return *runtime.FindObjectOfType<OVGDPR>(); }
    OVPlatformATT& att() { return *runtime.FindObjectOfType<OVPlatformATT>(); }
    bool PanelShown() { return gdpr().GPDR->activeInHierarchy(); }
    bool PromptShown() { return att().ATTPanel->activeInHierarchy(); }
    // Keeps only toggles under the GDPR panel's transform, so toggles elsewhere in the scene do
    // not change the count.
    std::vector<Toggle*> Toggles() {
        std::vector<Toggle*> out;
        for (Toggle* t : runtime.FindObjectsOfType<Toggle>())
            if (t->transform().IsChildOf(gdpr().GPDR->transform())) out.push_back(t);
        return out;
    }

    Runtime runtime;
    // A count, not a flag, so a sequence that ended twice would fail the checks for exactly 1.
    int initialized = 0;
};

class Consent : public ::testing::Test {
protected:
    Consent() {
        Log::SetStderrEnabled(false);
        // The prompt's answer is static. It is reset both here and in the destructor, so a refusal
        // in one test cannot reach another.
        TrackingPrompt::Reset();
        // Echoes the place named in the path: "/geo/US/CA" answers country "US" and region "CA".
        // Each part may be empty, so "/geo/FR/" still matches and gives region "".
        server.server().Get("/geo/(\\w*)/(\\w*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(nlohmann::json{{"status", "success"}, {"countryCode", req.matches[1]}, {"region", req.matches[2]}}.dump(),
                            "application/json");
        });
        server.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // The reply arrives with a success status, so it is the parsing that has to reject it.
        server.server().Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not json", "text/html");
        });
        // A place padded out to 40 kB: a location answer is a few hundred bytes.
        server.server().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // The JSON is valid and names a country under the GDPR, so without the size limit the
            // panel would appear and the failed-lookup test would notice.
            res.set_content(nlohmann::json{{"countryCode", "FR"}, {"pad", std::string(40000, ' ')}}.dump(), "application/json");
        });
        server.Start();
    }
    ~Consent() override {
        Log::SetStderrEnabled(true);
        TrackingPrompt::Reset();
    }
    // A player who was never asked (each case of a table is a first launch).
    static void ForgetAnswers() {
        PlayerPrefs::Current().DeleteKey(Hub::PP_GDPR_ANSWERED);
        PlayerPrefs::Current().DeleteKey(Hub::PP_GDPR_CONSENT);
    }
    std::string Geo(const std::string& country, const std::string& region = "") {
        return server.Url("/geo/" + country + "/" + region);
    }

    // Shared by every Launch of one test, so stored answers carry from launch to launch.
    FreshProfile profile{3};
    LoopbackServer server;
};

TEST_F(Consent, ThePanelIsShownExactlyWhereTheGdprApplies) {
    struct Case {
        const char* country;
        const char* region;
        bool panel;
    };
    // "fr" shows that case matters, and the two US rows show that the region decides there.
    const Case cases[] = {
        {"FR", "", true}, {"GB", "", true}, {"CH", "", false}, {"fr", "", false},
        {"US", "CA", true}, {"US", "NY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + "/" + c.region);
        // Without this, the answer stored by the CH row would keep the panel from showing in the
        // later US/CA row.
        ForgetAnswers();
        // Opened before the launch, since the constructor already loads the scene.
        LogCapture log;
        Launch launch(Geo(c.country, c.region));
        ASSERT_TRUE(launch.RunUntilSettled());
        EXPECT_EQ(launch.PanelShown(), c.panel);
        // A shown panel holds the sequence open until the player accepts, so nothing has ended
        // yet.
        EXPECT_EQ(launch.initialized, c.panel ? 0 : 1);
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Localisation found : {") + c.country + " ; " + c.region + "}"));
        EXPECT_EQ(log.Contains(LogLevel::Info, "[OV LR GDPR] No need for GDPR"), !c.panel);
        EXPECT_EQ(Hub::location.countryCode, c.country);
        // A country found outside the GDPR is an answer for good; a panel waits for the player's.
        EXPECT_EQ(PlayerPrefs::Current().HasKey(Hub::PP_GDPR_ANSWERED), !c.panel);
        EXPECT_EQ(PlayerPrefs::Current().HasKey(Hub::PP_GDPR_CONSENT), !c.panel);
    }
}

TEST_F(Consent, AcceptingWithAllThreeTogglesIsStoredAndTheNextLaunchDoesNotAsk) {
    {
        Launch launch(Geo("FR"));
        ASSERT_TRUE(launch.RunUntilSettled());
        ASSERT_TRUE(launch.PanelShown());
        std::vector<Toggle*> toggles = launch.Toggles();
        ASSERT_EQ(toggles.size(), 3u);
        Button& accept = *launch.gdpr().PlayButton;
        EXPECT_FALSE(accept.IsInteractable());
        for (Toggle* t : toggles) t->Press();
        EXPECT_TRUE(accept.IsInteractable());
        toggles[1]->Press();
        EXPECT_FALSE(accept.IsInteractable()) << "one toggle off again disables the button";
        // A press on a disabled button returns false, and the panel is still there for the real
        // press below.
        EXPECT_FALSE(accept.Press());
        toggles[1]->Press();
        LogCapture log;
        // No frame runs between this press and the checks after it, so storing the answer, hiding
        // the panel and ending the sequence must all happen inside the press.
        ASSERT_TRUE(accept.Press());
        EXPECT_FALSE(launch.PanelShown());
        EXPECT_EQ(launch.initialized, 1);
        EXPECT_TRUE(Hub::HasFullConsent());
        EXPECT_EQ(PlayerPrefs::Current().GetInt(Hub::PP_GDPR_ANSWERED), 1);
        EXPECT_EQ(PlayerPrefs::Current().GetInt(Hub::PP_GDPR_CONSENT), 1);
        // The sequence ends (advertising starts) before the GDPR module sums up.
        const auto lines = log.Lines();
        size_t succeeded = lines.size(), result = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find("Initialization succeded !") != std::string::npos) succeeded = i;
            if (lines[i].text.find("[OV LR GDPR] Result : ") != std::string::npos) result = i;
        }
        EXPECT_LT(succeeded, result);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "   - Is GDPR Compliant ? : True"));
    }
    LogCapture log;
    // The lookup would still answer FR, where the panel is due, so its absence comes from the
    // stored answer.
    Launch next(Geo("FR"));
    ASSERT_TRUE(next.RunUntilSettled());
    EXPECT_FALSE(next.PanelShown());
    EXPECT_EQ(next.initialized, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GDPR already responded - Accepted : True"));
}

// The session goes on as if the GDPR did not apply, but nothing is stored: the player was never
// asked, and the next launch, with the lookup answered, asks where the GDPR applies.
TEST_F(Consent, AFailedLookupMeansNoGdprForThisSessionAndTheNextLaunchAsksAgain) {
    SilentServer silent;
    struct Case {
        const char* name;
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"a 500", server.Url("/broken"), "status 500"},
        {"garbage", server.Url("/garbage"), "not a JSON object"},
        {"an answer far larger than a place", server.Url("/huge"), "answer larger than"},
        {"a closed port", ClosedPortUrl("/"), "could not connect"},
        {"a server that never answers", silent.Url("/"), "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetAnswers();
        LogCapture log;
        // The short timeout keeps the server that never answers from holding the test for the
        // default ten seconds.
        Launch launch(c.url, 0.5f);
        ASSERT_TRUE(launch.RunUntilSettled());
        EXPECT_EQ(launch.initialized, 1);
        EXPECT_TRUE(log.ContainsAll(LogLevel::Error, {"An error happened when trying to get country code : ", c.error}))
            << c.error;
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Couldn't retrieve localisation code !"));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "No need for GDPR"));
        // Consent holds in memory for this session only; the two checks below show that neither
        // key was written.
        EXPECT_TRUE(Hub::HasFullConsent());
        EXPECT_FALSE(PlayerPrefs::Current().HasKey(Hub::PP_GDPR_ANSWERED)) << "no answer was given";
        EXPECT_FALSE(PlayerPrefs::Current().HasKey(Hub::PP_GDPR_CONSENT));
    }
    LogCapture log;
    // Answers are deliberately not forgotten here: the panel can appear only if the failed
    // launches stored nothing.
    Launch online(Geo("FR"));
    ASSERT_TRUE(online.RunUntilSettled());
    EXPECT_TRUE(online.PanelShown()) << "asked at the first launch the lookup succeeds";
    EXPECT_FALSE(log.Contains(LogLevel::Info, "GDPR already responded"));
}

TEST_F(Consent, ASilentLookupHoldsNoFrame) {
    SilentServer silent;
    // The timeout must outlast the frames run below, or the lookup would fail and the sequence
    // would end.
    Launch launch(silent.Url("/"), 10.0f);
    launch.runtime.RunFrames(120);  // two seconds of game time; the lookup still hangs
    EXPECT_EQ(launch.initialized, 0);
    // Still pending, so the sequence is waiting on the request and has not given up on it.
    EXPECT_EQ(HttpClient::Get().pendingCount(), 1u);
    EXPECT_FALSE(launch.PanelShown());
}

TEST_F(Consent, TheDesktopPromptAsksOnceAndItsAnswerIsKept) {
    // Must come before the launch, whose scene starts the sequence that decides whether to prompt.
    TrackingPrompt::SetPlatformAsks(true);
    {
        // New York is outside the GDPR, so only the tracking prompt can stop this sequence.
        Launch launch(Geo("US", "NY"));
        ASSERT_TRUE(launch.RunUntilSettled());
        ASSERT_TRUE(launch.PromptShown());
        EXPECT_EQ(HttpClient::Get().pendingCount(), 0u) << "the lookup waits for the answer";
        launch.att().Deny();
        EXPECT_FALSE(launch.PromptShown());
        // With the prompt gone, this runs on through the lookup, which starts only after the
        // answer.
        ASSERT_TRUE(launch.RunUntilSettled());
        EXPECT_EQ(launch.initialized, 1) << "a refusal still ends the sequence";
        EXPECT_FALSE(Hub::isATTCompliant);
        // Full consent needs both parts: the refusal alone makes it false, though the GDPR part is
        // true.
        EXPECT_FALSE(Hub::HasFullConsent());
    }
    LogCapture log;
    Launch next(Geo("US", "NY"));
    ASSERT_TRUE(next.RunUntilSettled());
    EXPECT_FALSE(next.PromptShown());
    EXPECT_EQ(next.initialized, 1);
    // The new launch cleared the hub, so the False here comes from the kept refusal, not from
    // leftover state.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Initialization failed with current status :\n\tATT Consent : False\n\tGDPR Consent : True"));
}

TEST(LocalisationRules, TheCountryListIsExactAndCaliforniaCounts) {
    EXPECT_TRUE(LocalisationUtils::isGDPRApplied({"SE", ""}));
    EXPECT_TRUE(LocalisationUtils::isGDPRApplied({"US", "CA"}));
    // The same two codes in swapped order: "CA" counts only as a region of "US", not as a country.
    EXPECT_FALSE(LocalisationUtils::isGDPRApplied({"CA", "US"}));
    EXPECT_FALSE(LocalisationUtils::isGDPRApplied({"", ""}));
    EXPECT_FALSE(LocalisationUtils::isGDPRApplied({"de", ""}));
    Location location;
    std::string error;
    // A region of the wrong type does not fail the parse; the country is still read and no region
    // is set.
    ASSERT_TRUE(LocalisationUtils::ParseAnswer(R"({"countryCode":"DE","region":7})", location, error));
    EXPECT_EQ(location.countryCode, "DE");
    EXPECT_EQ(location.regionCode, "") << "a field that is not text reads as missing";
}

}  // namespace
}  // namespace pw::test

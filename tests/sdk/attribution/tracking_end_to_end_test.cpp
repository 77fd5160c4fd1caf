// Tracking end to end: the provider posts the start-up "ga_user" event and every analytics event,
// signed, through the engine's HTTP client to the development collector on loopback. With the
// collector's secret every event is accepted, in order; with another secret every one is refused
// and the run goes on, nothing else lost. "ga_user" waits for the platform's advertising
// identifier and carries it (zeros when the player refused tracking); an event forwarded before
// it arrives goes out first, without one. Also the progression body of "Complete" with score 120.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "engine/platform/advertising_id.h"
#include "engine/platform/install_id.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/tracking_prompt.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/attribution/ov_api_manager.h"
#include "app/collector/collector_server.h"
#include "sdk/tools/ov_settings_store.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/loopback_server.h"

namespace pw {
namespace {

constexpr const char* kSecret = "Qm7vT2kX9pLw4rZc";

class TrackingLoopback : public ::testing::Test {
protected:
    TrackingLoopback() {
        // Unique per process: the same tests may run in other checkouts on this machine at once.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / ("pw-tracking-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Orvane");
        OVAPIManager::ResetForTests();
    }
    ~TrackingLoopback() override {
        OVAPIManager::ResetForTests();
        TrackingPrompt::Reset();
        OVAPIHelpers::SetSecret("");
        std::filesystem::remove_all(dir);
    }
    void WriteSettings(int port, const std::string& secret) {
        std::ofstream(dir / "Orvane" / "OVAPISettings.json")
            << "{\"trackingHost\": \"http://127.0.0.1:" << port << "\", \"secret\": \"" << secret << "\"}";
    }
    // Runs frames until every request sent has landed: requests fly side by side (no queue), so
    // each is let land before the next is made and the collector's order is the game's.
    static void Settle(Runtime& rt) {
        HttpClient& http = HttpClient::Get();
        for (int i = 0; i < 500 && http.pendingCount() > 0; ++i) {
            http.WaitForFinished(std::chrono::milliseconds(20));
            rt.RunFrames(1);
        }
    }
    std::vector<OrvaneTracking> Accepted() const {
        std::vector<OrvaneTracking> bodies;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) bodies.push_back(*OrvaneTracking::FromJson(line));
        return bodies;
    }
    std::filesystem::path dir;
    test::FreshProfile profile{5};
};

class TrackingEndToEnd : public TrackingLoopback, public ::testing::WithParamInterface<bool> {};

TEST_P(TrackingEndToEnd, EveryEventReachesTheCollectorSignedOrIsRefusedWithoutHarm) {
    const bool rightSecret = GetParam();
    collector::CollectorServer collector(kSecret, dir / "events.jsonl");
    ASSERT_TRUE(collector.Start("127.0.0.1", 0));
    WriteSettings(collector.port(), rightSecret ? kSecret : "wrongwrongwrong!");

    Runtime rt;
    rt.Module<OVSettingsStore>().set_resourceFolder(dir.string());
    GameObject::Create("Tracking").AddComponent<OVAPIManager>();
    rt.RunFrames(1);
    HttpClient& http = HttpClient::Get();
    const auto settle = [&] { Settle(rt); };
    OVAnalytics::NewDesignEvent("early", 1.0f);  // before initialisation: dropped
    OVAnalytics::Init();
    rt.RunFrames(1);  // the advertising identifier arrives
    settle();
    OVAnalytics::NewProgressionEvent(LevelStatus::Complete, "Level 3", "", 120);
    settle();
    OVAnalytics::NewDesignEvent("Interstitial:Dismissed", 0.0f);
    settle();
    OVAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "StandInNetwork", "Swipe Interstial");
    settle();
    EXPECT_EQ(http.pendingCount(), 0u);
    rt.RunFrames(10);  // the game plays on either way
    collector.Stop();

    const std::vector<std::string> expected = {"ga_user", "Complete", "Interstitial:Dismissed", "Show-Interstitial"};
    if (!rightSecret) {
        EXPECT_EQ(collector.accepted(), 0);
        EXPECT_EQ(collector.refused(), 4);
        EXPECT_TRUE(Accepted().empty());
        return;
    }
    EXPECT_EQ(collector.refused(), 0);
    const std::vector<OrvaneTracking> bodies = Accepted();
    std::vector<std::string> evts;
    for (const OrvaneTracking& body : bodies) evts.push_back(body.metrics.at(0).evt);
    EXPECT_EQ(evts, expected);
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[1].metrics[0].value, "Level 3120");
    EXPECT_EQ(bodies[3].metrics[0].value, "StandInNetwork-Swipe Interstial");
    EXPECT_TRUE(IsUuidText(bodies[0].idfa)) << bodies[0].idfa;
    EXPECT_NE(bodies[0].idfa, kZeroAdvertisingId);
    EXPECT_EQ(bodies[0].idfa, AdvertisingId(profile.dir())) << "the install's own";
    for (const OrvaneTracking& body : bodies) EXPECT_EQ(body.idfa, bodies[0].idfa);
}

INSTANTIATE_TEST_SUITE_P(Secret, TrackingEndToEnd, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& param) {
    return param.param ? std::string("Right") : std::string("Wrong");
});

// A signed post goes to the configured host only: a host answering with a redirect to another
// server (here the collector itself) gets the event, the other server never does.
TEST_F(TrackingLoopback, ATrackingPostFollowsNoRedirect) {
    collector::CollectorServer collector(kSecret, dir / "events.jsonl");
    ASSERT_TRUE(collector.Start("127.0.0.1", 0));
    test::LoopbackServer redirector;
    std::atomic<int> posts{0};
    redirector.server().Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.status = 307;  // would keep the method and the body
        res.set_header("Location", "http://127.0.0.1:" + std::to_string(collector.port()) + "/v1/tracking");
    });
    redirector.Start();
    WriteSettings(std::stoi(redirector.Url("").substr(redirector.Url("").rfind(':') + 1)), kSecret);

    LogCapture log;
    Runtime rt;
    rt.Module<OVSettingsStore>().set_resourceFolder(dir.string());
    GameObject::Create("Tracking").AddComponent<OVAPIManager>();
    rt.RunFrames(1);
    OVAnalytics::Init();
    rt.RunFrames(1);  // the advertising identifier arrives: ga_user goes out
    Settle(rt);
    collector.Stop();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(collector.accepted() + collector.refused(), 0) << "the post was re-sent where the redirect led";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[OV APIManager] redirect not followed"));
}

// "ga_user" is posted only once the identifier has arrived (a frame after the start), with it;
// an event forwarded in between is posted at once with no identifier yet.
class TrackingIdentifier : public TrackingLoopback {
protected:
    // A launch that forwards one event before the identifier arrives and one after.
    std::vector<OrvaneTracking> Launch() {
        collector::CollectorServer collector(kSecret, dir / "events.jsonl");
        if (!collector.Start("127.0.0.1", 0)) {
            ADD_FAILURE() << "the collector did not start";
            return {};
        }
        WriteSettings(collector.port(), kSecret);
        Runtime rt;
        rt.Module<OVSettingsStore>().set_resourceFolder(dir.string());
        GameObject::Create("Tracking").AddComponent<OVAPIManager>();
        rt.RunFrames(1);
        HttpClient& http = HttpClient::Get();

        OVAnalytics::Init();
        EXPECT_EQ(http.pendingCount(), 0u) << "ga_user waits for the identifier";
        OVAnalytics::NewDesignEvent("before the identifier", 0.0f);
        EXPECT_EQ(http.pendingCount(), 1u);
        // Let it land first, so the collector's order is the game's; the next frame brings the
        // identifier, and ga_user goes out.
        EXPECT_TRUE(http.WaitForFinished(std::chrono::seconds(10)));
        Settle(rt);
        OVAnalytics::NewDesignEvent("after", 0.0f);
        Settle(rt);
        collector.Stop();
        return Accepted();
    }
};

TEST_F(TrackingIdentifier, GaUserWaitsForTheInstallsIdentifierAndCarriesIt) {
    const std::vector<OrvaneTracking> bodies = Launch();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].metrics.at(0).evt, "before the identifier");
    EXPECT_EQ(bodies[0].idfa, "");
    EXPECT_EQ(bodies[1].metrics.at(0).evt, "ga_user");
    EXPECT_TRUE(IsUuidText(bodies[1].idfa)) << bodies[1].idfa;
    EXPECT_EQ(bodies[1].idfa, AdvertisingId(profile.dir()));
    EXPECT_EQ(bodies[2].idfa, bodies[1].idfa);
}

TEST_F(TrackingIdentifier, AfterARefusalGaUserCarriesZeros) {
    TrackingPrompt::Answer(false);
    const std::vector<OrvaneTracking> bodies = Launch();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[1].metrics.at(0).evt, "ga_user");
    EXPECT_EQ(bodies[1].idfa, kZeroAdvertisingId);
    EXPECT_EQ(bodies[2].idfa, kZeroAdvertisingId);
    EXPECT_FALSE(std::filesystem::exists(profile.dir() / kAdvertisingIdFile));
}

TEST(TrackingBody, ProgressionCompleteWithScore120AndTheHeaders) {
    OVAPIHelpers::SetSecret(kSecret);
    const Metrics metric = OVAPIManager::ProgressionMetric(LevelStatus::Complete, "Level 7", "", 120);
    EXPECT_EQ(metric.evt, "Complete");
    EXPECT_EQ(metric.value, "Level 7120");
    EXPECT_EQ(OVAPIManager::ProgressionMetric(LevelStatus::Start, "L", "a", -1).value, "La-1") << "a negative score is kept";
    EXPECT_EQ(OVAPIManager::ProgressionMetric(LevelStatus::Fail, "", "", 0).value, "0");
    const OVAPIManager::Post post = OVAPIManager::MakePost(metric.evt, metric.value);
    ASSERT_EQ(post.headers.size(), 3u);
    EXPECT_EQ(post.headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(post.headers[1].second,
              "hmac " + OVAPIHelpers::KeyId(kSecret) + " " + OVAPIHelpers::CreateToken(kSecret, post.body));
    EXPECT_EQ(post.headers[2].first, "User-Agent");
    EXPECT_EQ(OrvaneTracking::FromJson(post.body)->metrics.at(0), (Metrics{"Complete", "Level 7120", OrvaneTracking::FromJson(post.body)->metrics[0].ts}));
    OVAPIHelpers::SetSecret("");
}

// The session id is the launch's: taken once, it stays whatever time the later posts are made at.
TEST(TrackingBody, EveryPostOfALaunchCarriesTheSameSessionId) {
    OVAPIHelpers::SetSecret(kSecret);
    LocalDateTime now = LocalClock::FromTimePoint(std::chrono::system_clock::from_time_t(1'800'000'000));
    LocalClock::SetSource([&now] { return now; });
    const std::optional<OrvaneTracking> first = OrvaneTracking::FromJson(OVAPIManager::MakePost("first", "1").body);
    now = LocalClock::FromTimePoint(now.time + std::chrono::seconds(90));
    const std::optional<OrvaneTracking> later = OrvaneTracking::FromJson(OVAPIManager::MakePost("later", "2").body);
    LocalClock::ResetSource();
    OVAPIHelpers::SetSecret("");
    ASSERT_TRUE(first && later);
    EXPECT_EQ(std::stoll(later->metrics.at(0).ts) - std::stoll(first->metrics.at(0).ts), 90) << "each post's own moment";
    EXPECT_FALSE(first->session_id.empty());
    EXPECT_EQ(later->session_id, first->session_id);
}

}  // namespace
}  // namespace pw

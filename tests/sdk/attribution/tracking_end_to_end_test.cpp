// Tracking end to end: the provider posts the start-up "ga_user" event and every analytics event,
// signed, through the engine's HTTP client to the development collector on loopback. With the
// collector's secret every event is accepted, in order; with another secret every one is refused
// and the run goes on, nothing else lost. Also the progression body of "Complete" with score 120.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/attribution/ov_api_manager.h"
#include "sdk/services/tracking_collector.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw {
namespace {

constexpr const char* kSecret = "Qm7vT2kX9pLw4rZc";

class TrackingEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    TrackingEndToEnd() {
        dir = std::filesystem::temp_directory_path() /
              ("pw-tracking-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Orvane");
        OVAPIManager::ResetForTests();
    }
    ~TrackingEndToEnd() override {
        OVAPIManager::ResetForTests();
        OVAPIHelpers::SetSecret("");
        std::filesystem::remove_all(dir);
    }
    void WriteSettings(int port, const std::string& secret) {
        std::ofstream(dir / "Orvane" / "OVAPISettings.json")
            << "{\"trackingHost\": \"http://127.0.0.1:" << port << "\", \"secret\": \"" << secret << "\"}";
    }
    std::vector<OrvaneTracking> Accepted() const {
        std::vector<OrvaneTracking> bodies;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) bodies.push_back(*OrvaneTracking::FromJson(line));
        return bodies;
    }
    std::filesystem::path dir;
};

TEST_P(TrackingEndToEnd, EveryEventReachesTheCollectorSignedOrIsRefusedWithoutHarm) {
    const bool rightSecret = GetParam();
    services::TrackingCollectorServer collector(kSecret, dir / "events.jsonl");
    ASSERT_TRUE(collector.Start("127.0.0.1", 0));
    WriteSettings(collector.port(), rightSecret ? kSecret : "wrongwrongwrong!");

    Runtime rt;
    rt.Module<OVSettingsStore>().set_resourceFolder(dir.string());
    GameObject::Create("Tracking").AddComponent<OVAPIManager>();
    rt.RunFrames(1);
    HttpClient& http = HttpClient::Get();
    // Requests fly side by side (no queue): each is let land before the next is made, so the
    // collector's order is the game's.
    const auto settle = [&] {
        for (int i = 0; i < 500 && http.pendingCount() > 0; ++i) {
            http.WaitForFinished(std::chrono::milliseconds(20));
            rt.RunFrames(1);
        }
    };
    OVAnalytics::NewDesignEvent("early", 1.0f);  // before initialisation: dropped
    OVAnalytics::Init();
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
    EXPECT_EQ(bodies[0].idfa, OVAPIManager::kEditorIdfa);
}

INSTANTIATE_TEST_SUITE_P(Secret, TrackingEndToEnd, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Right") : std::string("Wrong");
});

TEST(TrackingBody, ProgressionCompleteWithScore120AndTheHeaders) {
    OVAPIHelpers::SetSecret(kSecret);
    const Metrics metric = OVAPIManager::ProgressionMetric(LevelStatus::Complete, "Level 7", "", 120);
    EXPECT_EQ(metric.evt, "Complete");
    EXPECT_EQ(metric.value, "Level 7120");
    EXPECT_EQ(OVAPIManager::ProgressionMetric(LevelStatus::Start, "L", "a", -1).value, "La") << "no score, no digits";
    const OVAPIManager::Post post = OVAPIManager::MakePost(metric.evt, metric.value);
    ASSERT_EQ(post.headers.size(), 3u);
    EXPECT_EQ(post.headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(post.headers[1].second,
              "hmac " + OVAPIHelpers::KeyId(kSecret) + " " + OVAPIHelpers::CreateToken(kSecret, post.body));
    EXPECT_EQ(post.headers[2].first, "User-Agent");
    EXPECT_EQ(OrvaneTracking::FromJson(post.body)->metrics.at(0), (Metrics{"Complete", "Level 7120", OrvaneTracking::FromJson(post.body)->metrics[0].ts}));
    OVAPIHelpers::SetSecret("");
}

}  // namespace
}  // namespace pw

// The ad module against the stand-in network, in headless game time: a shown rewarded advert's
// "succeeded" and its one outcome with the reward before or after the close, overlapping
// rewarded requests, an interstitial with no callback, requests before consent or without
// settings, the banner asked for before it loads, the retry schedule and its reset, the ad and
// design events of a cycle, and the revenue events with their ad info.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "tests/support/standin_ads.h"

namespace pw {
namespace {

using services::AdNetworkSettings;
using Texts = std::vector<std::string>;

AdNetworkSettings Network(float fill = 1.0f, bool rewardBeforeClose = true) {
    AdNetworkSettings s;
    s.fillRate = fill;
    s.loadLatencySeconds = 1.0f;
    s.advertSeconds = 5.0f;
    s.rewardBeforeClose = rewardBeforeClose;
    s.bannerRefreshSeconds = 0.0f;
    return s;
}

class AdModule : public ::testing::Test {
protected:
    void Make(const AdNetworkSettings& settings) { ads.emplace(settings); }
    // Started after consent, with the first loads answered.
    void Started(const AdNetworkSettings& settings) {
        Make(settings);
        ads->Start();
        rt.RunSeconds(1.1);
    }
    OVAdCallback Recorder(const std::string& name) {
        return [this, name](const std::string& status, const std::string& s, int32_t i) {
            answers.push_back(name + " " + status + " " + s + " " + std::to_string(i));
        };
    }
    // The network's operations of one kind ("load INTER"), counted.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& call : ads->network->calls()) n += call.rfind(prefix, 0) == 0;
        return n;
    }

    Runtime rt;
    std::optional<test::StandInAds> ads;
    Texts answers;
};

// The reward's place relative to the close decides the one outcome; nothing follows it.
TEST_F(AdModule, ShownRewardedSaysSucceededThenExactlyOneOutcome) {
    struct Case {
        bool rewardBeforeClose;
        const char* outcome;
    };
    for (const Case c : {Case{true, "success"}, Case{false, "fail"}}) {
        SCOPED_TRACE(c.rewardBeforeClose ? "reward before close" : "close before reward");
        answers.clear();
        ads.reset();
        Started(Network(1.0f, c.rewardBeforeClose));
        OVMediation::ShowRewarded(Recorder("rv"), "Speed Up", "SpeedUp", 3);
        EXPECT_EQ(answers, (Texts{"rv succeeded SpeedUp 3"}));
        rt.RunSeconds(4.0);
        EXPECT_EQ(answers.size(), 1u) << "nothing before the advert has played";
        rt.RunSeconds(10.0);
        EXPECT_EQ(answers, (Texts{"rv succeeded SpeedUp 3", std::string("rv ") + c.outcome + " SpeedUp 3"}));
        EXPECT_FALSE(ads->module->hasPendingRewarded());
        // Closed adverts are replaced: the next request is served again.
        EXPECT_TRUE(ads->module->IsRewardedAdReady());
    }
}

// A second request before the first outcome (a double tap): the second cannot be displayed,
// and that failure is the outcome both callbacks hear, with the second request's arguments.
TEST_F(AdModule, TwoRewardedRequestsShareTheNextOutcome) {
    Started(Network());
    OVMediation::ShowRewarded(Recorder("first"), "Speed Up", "one", 1);
    OVMediation::ShowRewarded(Recorder("second"), "Fever", "two", 2);
    rt.RunSeconds(10.0);
    EXPECT_EQ(answers, (Texts{"first succeeded one 1", "second succeeded two 2", "first fail two 2", "second fail two 2"}));
}

TEST_F(AdModule, InterstitialWithAndWithoutCallback) {
    Started(Network());
    OVMediation::ShowInterstial(Recorder("inter"), "Swipe Interstial", "a", 4);
    EXPECT_TRUE(answers.empty()) << "an interstitial answers when it is displayed";
    rt.RunFrames(2);
    EXPECT_EQ(answers, (Texts{"inter success a 4"}));
    EXPECT_GE(OVMax::timeSinceLastAd(), 0.0f);
    rt.RunSeconds(7.0);  // closed and reloaded

    OVMediation::ShowInterstial(nullptr, "Next Level Button", "", 0);
    rt.RunSeconds(7.0);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Count("show INTER"), 2);
    EXPECT_EQ(Count("close INTER"), 2);
    EXPECT_TRUE(ads->module->IsInterstitialReady());
}

TEST_F(AdModule, RequestsFailAtOnceWhenNoAdvertCanShow) {
    struct Case {
        const char* name;
        bool start;
        bool settings;
        float fill;
    };
    for (const Case c : {Case{"before consent", false, true, 1.0f}, Case{"no settings asset", true, false, 1.0f},
                         Case{"nothing filled", true, true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        answers.clear();
        ads.reset();
        Make(Network(c.fill));
        if (!c.settings) OVMax::UseSettings(nullptr);
        if (c.start) ads->Start();
        rt.RunSeconds(1.5);
        OVMediation::ShowRewarded(Recorder("rv"), "Speed Up", "s", 1);
        OVMediation::ShowInterstial(Recorder("inter"), "Swipe Interstial", "t", 2);
        EXPECT_EQ(answers, (Texts{"rv fail s 1", "inter fail t 2"}));
        EXPECT_FALSE(ads->module->hasPendingRewarded());
        EXPECT_FALSE(ads->module->hasPendingInterstitial());
        rt.RunSeconds(10.0);
        EXPECT_EQ(answers.size(), 2u);
        EXPECT_EQ(Count("show "), 0);
    }
    // Without settings the network was never started and nothing loaded.
    ads.reset();
    Make(Network());
    OVMax::UseSettings(nullptr);
    ads->Start();
    rt.RunSeconds(2.0);
    EXPECT_TRUE(ads->network->calls().empty());
}

TEST_F(AdModule, ConsentAndKeyReachTheNetworkBeforeItStarts) {
    Make(Network());
    OVTrackingAutorization::isATTCompliant = OVTrackingAutorization::isGDPRCompliant = true;
    OVTrackingAutorization::isCCPACompliant = OVTrackingAutorization::isCOPPACompliant = true;
    ads->Start();
    OVTrackingAutorization::ClearConf();
    const auto& calls = ads->network->calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(Texts(calls.begin(), calls.begin() + 6),
              (Texts{"consent true", "age restricted false", "do not sell false", "sdk key set", "user id set", "initialize"}));
    EXPECT_EQ(ads->network->sdkKey(), "test-sdk-key");
    EXPECT_EQ(ads->module->bannerAdUnitId, test::StandInAds::kBannerUnit);
}

// Asked for before any banner has loaded: a hide changes nothing, and the banner shows when it
// loads; a second ask shows it once; a reload while showing reports Loaded and Show again.
TEST_F(AdModule, BannerAskedForBeforeItsLoad) {
    Make(Network());
    OVMediation::ShowBanner();
    OVMediation::HideBanner();
    EXPECT_TRUE(ads->module->_showBannerAsked);
    ads->Start();
    EXPECT_FALSE(ads->network->IsBannerShowing());
    rt.RunSeconds(1.1);
    EXPECT_TRUE(ads->network->IsBannerShowing());
    EXPECT_TRUE(ads->module->_isBannerShowing);
    OVMediation::ShowBanner();
    EXPECT_EQ(Count("show BANNER"), 1);

    ads->events.clear();
    ads->network->settings.bannerRefreshSeconds = 0.0f;
    ads->network->CreateBanner(test::StandInAds::kBannerUnit, services::BannerPosition::BottomCenter);
    ads->module->_isBannerShowing = true;  // a creative refresh keeps the module's showing state
    rt.RunSeconds(1.1);
    EXPECT_EQ(ads->events, (Texts{"Loaded Banner StandInNetwork default", "Show Banner StandInNetwork default"}));

    OVMediation::HideBanner();
    EXPECT_FALSE(ads->network->IsBannerShowing());
    EXPECT_FALSE(ads->module->_showBannerAsked);
}

// With nothing filling, the waits between attempts are 2, 4, 8 seconds; once a load fills the
// count is back to 0, so the next failure waits 2 seconds again.
TEST_F(AdModule, RetryDelaysDoubleAndResetOnSuccess) {
    Make(Network(0.0f));
    ads->Start();
    std::vector<double> loads;
    double last = 0.0;
    int seen = 0;
    const Ticks begin = rt.frameTimeTicks();
    for (int frame = 0; frame < 60 * 40 && loads.size() < 4; ++frame) {
        rt.RunFrames(1);
        const int now = Count("load INTER");
        if (now != seen) {
            const double at = TicksToSeconds(rt.frameTimeTicks() - begin);
            if (seen > 0) loads.push_back(at - last);
            last = at;
            seen = now;
        }
    }
    // Each gap is the load's latency (1 s) plus the wait; the wait starts at the failure.
    ASSERT_EQ(loads.size(), 4u);
    const double expected[] = {3.0, 5.0, 9.0, 17.0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(loads[i], expected[i], 0.05) << "gap " << i;
    EXPECT_EQ(ads->module->_interstitialRetryAttempt, 4);

    ads->network->settings.fillRate = 1.0f;
    rt.RunSeconds(40.0);
    EXPECT_EQ(ads->module->_interstitialRetryAttempt, 0);
    EXPECT_TRUE(ads->module->IsInterstitialReady());
}

TEST(AdModuleRetry, DelayIsTwoToThePowerOfTheFailuresAndNeverOverflows) {
    struct Case {
        int attempt;
        double seconds;
    };
    for (const Case c : {Case{1, 2.0}, Case{2, 4.0}, Case{3, 8.0}, Case{30, 1073741824.0}, Case{40, OVMax::kLongestRetrySeconds},
                         Case{1100, OVMax::kLongestRetrySeconds}, Case{INT_MAX, OVMax::kLongestRetrySeconds}}) {
        EXPECT_EQ(OVMax::RetryDelaySeconds(c.attempt), c.seconds) << c.attempt;
        EXPECT_GT(SecondsToTicks(OVMax::RetryDelaySeconds(c.attempt)), 0) << c.attempt;
    }
}

TEST_F(AdModule, AdAndDesignEventsOfARewardedAndAnInterstitialCycle) {
    Started(Network());
    EXPECT_EQ(ads->events, (Texts{"Loaded RewardedVideo StandInNetwork ", "Loaded Banner StandInNetwork default"}));
    ads->events.clear();
    OVMediation::ShowRewarded(Recorder("rv"), "Speed Up", "SpeedUp", 0);
    rt.RunSeconds(7.0);
    EXPECT_EQ(ads->events, (Texts{"design RewardedSpeedUp:succeeded", "Show RewardedVideo StandInNetwork Speed Up",
                                  "RewardReceived RewardedVideo StandInNetwork Speed Up",
                                  "Loaded RewardedVideo StandInNetwork Speed Up"}));
    ads->events.clear();
    OVMediation::ShowInterstial(nullptr, "Swipe Interstial", "", 0);
    rt.RunSeconds(7.0);
    EXPECT_EQ(ads->events, (Texts{"Show Interstitial StandInNetwork Swipe Interstial", "design Interstitial:Dismissed"}));

    ads->events.clear();
    ads->network->settings.fillRate = 0.0f;
    ads->network->LoadRewardedAd("other-unit");
    OVMediation::ShowRewarded(Recorder("none"), "Fever", "Fever", 0);
    EXPECT_EQ(ads->events, (Texts{"design RewardedFever:succeeded"}));
}

TEST_F(AdModule, RevenueEventsCarryTheImpressionsAdInfo) {
    AdNetworkSettings settings = Network();
    settings.revenuePerImpression = 0.025;
    Started(settings);
    Texts revenue;
    const auto note = [&revenue](const std::string& type, const OVadInfo& info) {
        revenue.push_back(type + " " + info.AdUnitIdentifier() + " " + info.NetworkName() + " " +
                          std::to_string(info.Revenue() == 0.025));
    };
    OVMediation::Get().OnInterAdRevenuePaidEvent.Subscribe(note);
    OVMediation::Get().OnRewardedAdRevenuePaidEvent.Subscribe(note);
    OVMediation::Get().OnBannerAdRevenuePaidEvent.Subscribe(note);
    OVMediation::ShowBanner();
    OVMediation::ShowRewarded(nullptr, "Speed Up", "", 0);
    rt.RunSeconds(7.0);
    OVMediation::ShowInterstial(nullptr, "Swipe Interstial", "", 0);
    rt.RunSeconds(1.0);
    EXPECT_EQ(revenue, (Texts{"BANNER banner-unit StandInNetwork 1", "REWARDED rewarded-unit StandInNetwork 1",
                              "INTER inter-unit StandInNetwork 1"}));
}

// The same seed and settings give the same fills; another seed gives other ones.
TEST(AdNetworkStandIn, FillsFollowTheSeed) {
    const auto fills = [](int seed) {
        Runtime rt;
        GameObject& object = GameObject::Create("AdNetwork");
        services::AdNetwork& network = object.AddComponent<services::AdNetwork>();
        network.settings.fillRate = 0.5f;
        network.settings.loadLatencySeconds = 0.5f;
        network.settings.seed = seed;
        network.ApplySettings();
        std::string pattern;
        network.Interstitial.OnAdLoadedEvent.Subscribe([&](const std::string&, const services::AdNetworkAdInfo&) { pattern += '1'; });
        network.Interstitial.OnAdLoadFailedEvent.Subscribe([&](const std::string&, const services::AdNetworkError&) { pattern += '0'; });
        for (int i = 0; i < 24; ++i) {
            network.LoadInterstitial("unit-" + std::to_string(i));
        }
        rt.RunSeconds(1.0);
        return pattern;
    };
    EXPECT_EQ(fills(7), fills(7));
    EXPECT_NE(fills(7), fills(8));
    EXPECT_EQ(fills(7).size(), 24u);
}

}  // namespace
}  // namespace pw

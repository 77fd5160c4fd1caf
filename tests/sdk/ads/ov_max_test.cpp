// The ad module against the stand-in network, in headless game time: a shown rewarded advert's
// "succeeded" and its one outcome with the reward before or after the close, overlapping
// requests of one kind, a skipped rewarded advert, a slow display, an interstitial with no
// callback, requests before consent or without
// settings, the banner asked for before it loads, the retry schedule and its reset, the ad and
// design events of a cycle, the ad events of clicks and of an expanded banner, and the revenue
// events with their ad info.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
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

// The outcome comes once the advert has closed and its reward has come, in either order;
// nothing follows it.
TEST_F(AdModule, ShownRewardedSaysSucceededThenExactlyOneOutcome) {
    struct Case {
        bool rewardBeforeClose;
        const char* outcome;
    };
    for (const Case c : {Case{true, "success"}, Case{false, "success"}}) {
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

// A request the network cannot serve now, or a rewarded one while another caller waits for its
// outcome, is answered "fail" at once, alone: the pending caller keeps its answer and its
// arguments. Interstitial requests the network serves together share the one display.
TEST_F(AdModule, ARequestThatCannotBeServedIsRefusedAloneAndThePendingCallerKeepsItsAnswer) {
    const struct {
        const char* what;
        std::function<void()> run;
        Texts answers;
        int rewardedCloses;  // the first advert plays out either way
    } cases[] = {
        {"a double tap: the second comes while the first is on its way to the screen",
         [&] {
             OVMediation::ShowRewarded(Recorder("a"), "Speed Up", "first", 1);
             OVMediation::ShowRewarded(Recorder("b"), "Fever", "second", 2);
         },
         {"a succeeded first 1", "b fail second 2", "a success first 1"},
         1},
        {"a second rewarded request while the first is on screen",
         [&] {
             OVMediation::ShowRewarded(Recorder("a"), "Fever Offer", "first", 1);
             rt.RunFrames(1);
             OVMediation::ShowRewarded(Recorder("b"), "Speed Offer", "second", 2);
         },
         {"a succeeded first 1", "b fail second 2", "a success first 1"},
         1},
        // The network has the next advert ready at once; the first caller still waits for a
        // reward that may come after the close.
        {"a second rewarded request while the first waits for its reward after the close",
         [&] {
             ads->network->settings.loadLatencySeconds = 0.0f;
             ads->network->settings.skipAfterSeconds = 0.5f;
             OVMediation::ShowRewarded(Recorder("a"), "Fever Offer", "first", 1);
             rt.RunSeconds(0.6);
             ASSERT_TRUE(ads->module->IsRewardedAdReady());
             ASSERT_TRUE(ads->module->hasPendingRewarded());
             OVMediation::ShowRewarded(Recorder("b"), "Speed Offer", "second", 2);
         },
         {"a succeeded first 1", "b fail second 2", "a fail first 1"},
         1},
        {"interstitial requests while one is on its way",
         [&] {
             OVMediation::ShowInterstial(Recorder("a"), "Swipe Interstial", "first", 1);
             OVMediation::ShowInterstial(nullptr, "Next Level Button", "", 0);
             OVMediation::ShowInterstial(Recorder("b"), "In Game Interstial", "second", 2);
         },
         {"b fail second 2", "a success first 1"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        ads.reset();
        Started(Network());
        c.run();
        rt.RunSeconds(10.0);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Count("close REWARDED"), c.rewardedCloses);
        EXPECT_EQ(Count("show "), 1) << "only the first reached the network";
        EXPECT_TRUE(ads->Idle());
        EXPECT_TRUE(std::find(ads->events.begin(), ads->events.end(), "design RewardedNoAdsecond:NoAdReady") !=
                        ads->events.end() ||
                    c.rewardedCloses == 0)
            << "the refusal is reported as no advert ready";
    }
}

// Networks report the reward before or after the close; one that reports it a moment after
// the close still pays the caller, one that reports it too late pays nobody.
TEST_F(AdModule, ARewardAMomentAfterTheCloseIsStillPaid) {
    for (const double late : {0.5, 1.5}) {
        SCOPED_TRACE(late);
        answers.clear();
        ads.reset();
        AdNetworkSettings settings = Network(1.0f, false);
        settings.rewardDelaySeconds = static_cast<float>(late);
        Started(settings);
        int rewards = 0;
        ads->network->Rewarded.OnAdReceivedRewardEvent.Subscribe([&](auto&&...) { ++rewards; });
        OVMediation::ShowRewarded(Recorder("rv"), "Fever", "f", 1);
        ASSERT_TRUE(test::RunUntil(rt, [&] { return Count("close REWARDED") == 1; }, 6.0));
        EXPECT_EQ(answers, (Texts{"rv succeeded f 1"})) << "no answer at the close";
        rt.RunSeconds(late + 2.0);
        EXPECT_EQ(rewards, 1) << "the network gave its reward either way";
        const char* outcome = late < OVMax::kRewardAfterCloseSeconds ? "success" : "fail";
        EXPECT_EQ(answers, (Texts{"rv succeeded f 1", std::string("rv ") + outcome + " f 1"}));
        EXPECT_TRUE(ads->Idle());
    }
}

// "Ready" means an advert can be shown now: not while another is on screen or about to come on.
TEST_F(AdModule, TheNetworkIsNotReadyWhileAnAdvertIsOnScreenOrOnItsWay) {
    AdNetworkSettings settings = Network();
    settings.displayLatencySeconds = 1.0f;
    Started(settings);
    ASSERT_TRUE(ads->network->IsRewardedAdReady(test::StandInAds::kRewardedUnit));
    ASSERT_TRUE(ads->network->IsInterstitialReady(test::StandInAds::kInterUnit));
    OVMediation::ShowRewarded(Recorder("rv"), "Fever", "f", 1);
    for (const char* moment : {"on its way", "on screen"}) {
        SCOPED_TRACE(moment);
        EXPECT_FALSE(ads->network->IsRewardedAdReady(test::StandInAds::kRewardedUnit));
        EXPECT_FALSE(ads->network->IsInterstitialReady(test::StandInAds::kInterUnit)) << "another format waits too";
        rt.RunSeconds(1.5);
    }
    ASSERT_TRUE(test::RunUntil(rt, [&] { return !ads->network->IsShowingAdvert(); }, 10.0));
    EXPECT_TRUE(ads->network->IsInterstitialReady(test::StandInAds::kInterUnit)) << "the screen is free again";
}

// Where the network allows a skip, the player may close an advert before its end: a rewarded
// advert closed so earns nothing and its caller hears "fail"; a skip allowed only once the advert
// has played changes nothing.
TEST_F(AdModule, ASkippedRewardedAdvertEarnsNothing) {
    const struct {
        float skipAfter;
        const char* outcome;
        double closedAfter;
        int rewards;
    } cases[] = {
        {-1.0f, "success", 5.0, 1}, {2.0f, "fail", 2.0, 0}, {0.0f, "fail", 0.0, 0},
        {5.0f, "success", 5.0, 1},  {8.0f, "success", 5.0, 1},
    };
    int rewards = 0;
    Ticks closedAt = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipAfter);
        answers.clear();
        ads.reset();
        AdNetworkSettings settings = Network();
        settings.skipAfterSeconds = c.skipAfter;
        Started(settings);
        rewards = 0;
        ads->network->Rewarded.OnAdReceivedRewardEvent.Subscribe([&](auto&&...) { ++rewards; });
        ads->network->Rewarded.OnAdHiddenEvent.Subscribe([&](auto&&...) { closedAt = rt.frameTimeTicks(); });
        const Ticks asked = rt.frameTimeTicks();
        OVMediation::ShowRewarded(Recorder("rv"), "Fever", "f", 1);
        rt.RunSeconds(8.0);
        EXPECT_EQ(answers, (Texts{"rv succeeded f 1", std::string("rv ") + c.outcome + " f 1"}));
        EXPECT_EQ(rewards, c.rewards);
        // Closed when the skip was allowed (at the earliest the frame it came on screen).
        EXPECT_NEAR(TicksToSeconds(closedAt - asked), std::max(c.closedAfter, 1.0 / 60.0), 1e-6);
        EXPECT_EQ(Count("close REWARDED rewarded-unit skipped"), c.rewards == 0 ? 1 : 0);
        EXPECT_TRUE(ads->module->IsRewardedAdReady()) << "replaced after the close";
    }
}

// A network slow to put an advert on screen: the interstitial's answer waits for the display,
// the screen is taken meanwhile, and the advert's length runs from the display on.
TEST_F(AdModule, TheAnswerWaitsForTheDisplayLatency) {
    AdNetworkSettings settings = Network();
    settings.displayLatencySeconds = 2.0f;
    Started(settings);
    OVMediation::ShowInterstial(Recorder("inter"), "Swipe Interstial", "a", 1);
    rt.RunSeconds(2.0 - 1.0 / 60.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ads->network->IsShowingAdvert());
    EXPECT_NEAR(ads->network->showingSecondsLeft(), 5.0 + 1.0 / 60.0, 1e-4);
    rt.RunFrames(1);
    EXPECT_EQ(answers, (Texts{"inter success a 1"}));
    rt.RunSeconds(5.0 - 1.0 / 60.0);
    EXPECT_EQ(Count("close INTER"), 0);
    rt.RunFrames(1);
    EXPECT_EQ(Count("close INTER"), 1);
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

// The network's click rate clicks every shown advert halfway through it. The rewarded click and
// the banner's click and expansion reach analytics; the module has no handler for an
// interstitial's click, so that one is raised by the network and reported nowhere.
TEST_F(AdModule, ClickedAdvertsAndTheExpandedBannerSendTheirAdEvents) {
    AdNetworkSettings settings = Network();
    settings.clickRate = 1.0f;
    Started(settings);
    int interstitialClicks = 0;
    ads->network->Interstitial.OnAdClickedEvent.Subscribe(
        [&](const std::string&, const services::AdNetworkAdInfo&) { ++interstitialClicks; });
    const auto events = [this](const std::string& kind) {
        Texts out;
        for (const std::string& e : ads->events)
            if (e.rfind("Clicked", 0) == 0 || e.rfind("Undefined", 0) == 0 || e.find(kind) != std::string::npos)
                out.push_back(e);
        return out;
    };

    ads->events.clear();
    OVMediation::ShowRewarded(Recorder("rv"), "Speed Up", "SpeedUp", 0);
    rt.RunSeconds(7.0);
    EXPECT_EQ(ads->events, (Texts{"design RewardedSpeedUp:succeeded", "Show RewardedVideo StandInNetwork Speed Up",
                                  "Clicked RewardedVideo StandInNetwork Speed Up",
                                  "RewardReceived RewardedVideo StandInNetwork Speed Up",
                                  "Loaded RewardedVideo StandInNetwork Speed Up"}));
    EXPECT_EQ(answers, (Texts{"rv succeeded SpeedUp 0", "rv success SpeedUp 0"})) << "a click changes no outcome";

    ads->events.clear();
    OVMediation::ShowInterstial(nullptr, "Swipe Interstial", "", 0);
    rt.RunSeconds(7.0);
    EXPECT_EQ(interstitialClicks, 1);
    EXPECT_EQ(ads->events, (Texts{"Show Interstitial StandInNetwork Swipe Interstial", "design Interstitial:Dismissed"}));

    ads->events.clear();
    OVMediation::ShowBanner();
    rt.RunSeconds(3.0);
    EXPECT_EQ(events("Banner"), (Texts{"Show Banner ADM default", "Clicked Banner StandInNetwork default",
                                       "Undefined Banner StandInNetwork default"}));
    EXPECT_TRUE(ads->network->IsBannerExpanded());
    rt.RunSeconds(5.0);
    EXPECT_FALSE(ads->network->IsBannerExpanded()) << "its full-screen view closes by itself headless";
    EXPECT_EQ(ads->network->clicks(), 3);
    EXPECT_EQ(ads->network->advertiserPages().size(), 3u) << "noted, never opened";
    EXPECT_EQ(Count("click "), 3);
}

// A network on its own whose interstitial events are written down: '1' loaded, '0' not filled,
// 'c' clicked.
struct RecordedNetwork {
    explicit RecordedNetwork(const AdNetworkSettings& settings) {
        GameObject& object = GameObject::Create("AdNetwork");
        network = &object.AddComponent<services::AdNetwork>();
        network->settings = settings;
        network->ApplySettings();
        auto& events = network->Interstitial;
        events.OnAdLoadedEvent.Subscribe([this](const std::string&, const services::AdNetworkAdInfo&) { pattern += '1'; });
        events.OnAdLoadFailedEvent.Subscribe([this](const std::string&, const services::AdNetworkError&) { pattern += '0'; });
        events.OnAdClickedEvent.Subscribe([this](const std::string&, const services::AdNetworkAdInfo&) { pattern += 'c'; });
    }
    Ref<services::AdNetwork> network;
    std::string pattern;
};

AdNetworkSettings HalfFilled(int seed = 1, float clickRate = 0.0f) {
    AdNetworkSettings s;
    s.fillRate = 0.5f;
    s.loadLatencySeconds = 0.5f;
    s.advertSeconds = 1.0f;
    s.seed = seed;
    s.clickRate = clickRate;
    return s;
}

// The rate's draws come from a generator of their own: fills are the same with or without
// clicks, and one seed clicks the same adverts every run.
TEST(AdNetworkStandIn, ClickRateFollowsTheSeedAndLeavesTheFillsAlone) {
    const auto run = [](float clickRate) {
        Runtime rt;
        RecordedNetwork recorded(HalfFilled(1, clickRate));
        services::AdNetwork& network = *recorded.network;
        for (int i = 0; i < 30; ++i) {
            network.LoadInterstitial("unit");
            rt.RunSeconds(0.6);
            if (network.IsInterstitialReady("unit")) {
                network.ShowInterstitial("unit");
                rt.RunSeconds(1.2);
            }
        }
        return recorded.pattern;
    };
    const auto withoutClicks = [](std::string pattern) {
        std::erase(pattern, 'c');
        return pattern;
    };
    const std::string none = run(0.0f), half = run(0.5f);
    EXPECT_EQ(none.find('c'), std::string::npos);
    EXPECT_EQ(withoutClicks(half), none);
    EXPECT_EQ(run(0.5f), half);
    const auto clicks = std::count(half.begin(), half.end(), 'c');
    EXPECT_GT(clicks, 0);
    EXPECT_LT(clicks, std::count(half.begin(), half.end(), '1'));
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
        RecordedNetwork recorded(HalfFilled(seed));
        std::string& pattern = recorded.pattern;
        for (int i = 0; i < 24; ++i) {
            recorded.network->LoadInterstitial("unit-" + std::to_string(i));
        }
        rt.RunSeconds(1.0);
        return pattern;
    };
    EXPECT_EQ(fills(7), fills(7));
    EXPECT_NE(fills(7), fills(8));
    EXPECT_EQ(fills(7).size(), 24u);
}

// The two timings a run can set from the command line: a negative skip means none, a negative
// display latency or a value of the wrong type is refused and leaves the field as it was.
TEST(AdNetworkStandIn, DisplayLatencyAndSkipSettingsAreReadStrictly) {
    const struct {
        const char* json;
        std::vector<std::string> refused;
        float latency, skip;
    } cases[] = {
        {R"({"displayLatencySeconds": 0.5, "skipAfterSeconds": 3})", {}, 0.5f, 3.0f},
        {R"({"skipAfterSeconds": -1})", {}, 0.0f, -1.0f},
        {R"({"displayLatencySeconds": -0.5, "skipAfterSeconds": "soon"})", {"displayLatencySeconds", "skipAfterSeconds"}, 0.0f, -1.0f},
        {R"({"skipAfterSeconds": 1e12})", {"skipAfterSeconds"}, 0.0f, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        AdNetworkSettings settings;
        EXPECT_EQ(settings.ApplyJson(nlohmann::json::parse(c.json)), c.refused);
        EXPECT_EQ(settings.displayLatencySeconds, c.latency);
        EXPECT_EQ(settings.skipAfterSeconds, c.skip);
        AdNetworkSettings copy;
        EXPECT_TRUE(copy.ApplyJson(nlohmann::json::parse(settings.ToJson().dump())).empty()) << "written as read";
        EXPECT_EQ(copy.skipAfterSeconds, settings.skipAfterSeconds);
    }
}

}  // namespace
}  // namespace pw

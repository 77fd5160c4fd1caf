// Interstitial pacing, driven through headless game time against the real ad module on the
// stand-in network: the 45 s / 180 s schedule, requests dropped while cooling down, restarts on
// every answer (even a synchronous "fail" from inside the in-game timer's own routine), the
// rewarded restart, the timer kinds, the three-action counter, a scene without a module, and an
// answer that arrives after its manager is gone.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "game/ads/interstial_counter.h"
#include "game/ads/interstial_manager.h"
#include "game/ads/interstial_placements.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"
#include "tests/support/standin_ads.h"

namespace pw {
namespace {

// A network that fills every load within a second and plays a 2 s advert.
services::AdNetworkSettings PacingNetwork(float fillRate) {
    services::AdNetworkSettings settings;
    settings.fillRate = fillRate;
    settings.loadLatencySeconds = 1.0f;
    settings.advertSeconds = 2.0f;
    settings.bannerRefreshSeconds = 0.0f;
    return settings;
}

class Pacing : public ::testing::Test {
protected:
    Pacing() { UseAds(PacingNetwork(1.0f)); }

    // The ad module on this network, advertising started as after consent (at a fill rate of
    // 0 no advert ever loads, and every request fails at once).
    void UseAds(const services::AdNetworkSettings& network) {
        ads.reset();
        ads.emplace(network);
        ads->Start();
    }
    const std::vector<test::AdRequests::Request>& Requests() const { return ads->requests.interstitials; }
    // A scene with one manager, run through its first frame: the timers start there (time r).
    InterstialManager& StartScene() {
        GameObject& object = GameObject::Create("InterstialManager");
        InterstialManager& manager = object.AddComponent<InterstialManager>();
        rt.RunFrames(1);
        start = rt.frameTimeTicks();
        return manager;
    }
    // Runs frames until `seconds` after the scene's first frame.
    void RunTo(double seconds) {
        const Ticks target = start + SecondsToTicks(seconds);
        while (rt.frameTimeTicks() < target) rt.RunFrames(1);
    }
    double Since(Ticks at) const { return TicksToSeconds(at - start); }
    // Seconds after the first frame of each interstitial request the hub passed on.
    std::vector<double> RequestTimes() const {
        std::vector<double> times;
        for (const auto& r : Requests()) times.push_back(Since(r.at));
        return times;
    }
    // Asks as a paced caller would, and says whether the request reached the hub.
    bool AskNow(const char* placement = InterstialPlacements::kSwipe) {
        const size_t before = Requests().size();
        InterstialManager::instance->WatchInterstial(placement);
        return Requests().size() > before;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Runtime rt;
    std::optional<test::StandInAds> ads;
    Ticks start = 0;
};

TEST_F(Pacing, CoolsDownFor45SecondsThenAsksByItselfAt180) {
    InterstialManager& manager = StartScene();
    EXPECT_EQ(InterstialManager::instance.get(), &manager);
    EXPECT_FALSE(manager.IsWatchable());
    EXPECT_EQ(manager.RunningRoutineCount(), 2);

    RunTo(30.0);
    EXPECT_FALSE(AskNow());  // dropped, not queued
    RunTo(45.0 - kFrame);
    EXPECT_FALSE(manager.IsWatchable());
    RunTo(45.0);
    EXPECT_TRUE(manager.IsWatchable());
    RunTo(180.0 - kFrame);
    EXPECT_TRUE(Requests().empty());
    RunTo(180.0);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{180.0}));
    const auto& request = Requests()[0];
    EXPECT_EQ(request.placement, "In Game Interstial");
    EXPECT_EQ(request.argString, "");
    EXPECT_EQ(request.argInt, 0);
    EXPECT_TRUE(request.hasCallback);
    // The advert goes on screen at the next frame: until then nothing restarted.
    EXPECT_TRUE(manager.IsWatchable());
    EXPECT_EQ(manager.RunningRoutineCount(), 0);
}

// However the hub answers, the answer restarts both timers at the moment it arrives. The
// network answers a shown advert at the next frame (displayed); with nothing loaded, or while a
// rewarded advert is still on screen, nothing can be shown now and the module says "fail" at once.
enum class Answer { DisplayedLater, AnotherOnScreenAtOnce, NotReadyAtOnce };

const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::DisplayedLater: return "DisplayedLater";
        case Answer::AnotherOnScreenAtOnce: return "AnotherOnScreenAtOnce";
        case Answer::NotReadyAtOnce: return "NotReadyAtOnce";
    }
    return "Unknown";
}
void PrintTo(Answer answer, std::ostream* os) { *os << AnswerName(answer); }
class PacingAnswers : public Pacing, public ::testing::WithParamInterface<Answer> {};

TEST_P(PacingAnswers, EveryAnswerRestartsTheTimersWhateverItsStatus) {
    const Answer answer = GetParam();
    if (answer == Answer::NotReadyAtOnce) UseAds(PacingNetwork(0.0f));
    std::vector<double> answers;
    const auto note = [&](auto&&...) { answers.push_back(Since(rt.frameTimeTicks())); };
    const OVSubscription shown = ads->network->Interstitial.OnAdDisplayedEvent.Subscribe(note);
    const OVSubscription failed = ads->network->Interstitial.OnAdDisplayFailedEvent.Subscribe(note);
    InterstialManager& manager = StartScene();

    // A swipe request at 50 s reaches the hub.
    if (answer == Answer::AnotherOnScreenAtOnce) {
        RunTo(49.0);
        OVMediation::ShowRewarded(nullptr, "Fever", "", 0);  // on screen until 51 s
    }
    RunTo(50.0);
    ASSERT_TRUE(AskNow());
    double r = 50.0;
    if (answer == Answer::DisplayedLater) {
        EXPECT_TRUE(manager.IsWatchable());  // no answer yet: nothing restarted
        rt.RunFrames(1);
        ASSERT_EQ(answers.size(), 1u);
        r = answers[0];
        EXPECT_NEAR(r, 50.0 + kFrame, 1e-9);
    }
    ads->network->Interstitial.OnAdDisplayedEvent.Unsubscribe(shown);
    ads->network->Interstitial.OnAdDisplayFailedEvent.Unsubscribe(failed);
    EXPECT_FALSE(manager.IsWatchable());
    EXPECT_EQ(manager.RunningRoutineCount(), 2);
    RunTo(r + 45.0 - kFrame);
    EXPECT_FALSE(AskNow());
    RunTo(r + 45.0);
    EXPECT_TRUE(manager.IsWatchable());
    // The first in-game timer was stopped: no request at 180 s, the next one 180 s after r.
    RunTo(r + 180.0 - kFrame);
    EXPECT_EQ(Requests().size(), 1u);
    RunTo(r + 180.0);
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_NEAR(RequestTimes()[1], r + 180.0, 1e-9);
    EXPECT_EQ(Requests().back().placement, "In Game Interstial");
}

INSTANTIATE_TEST_SUITE_P(Answers, PacingAnswers,
                         ::testing::Values(Answer::DisplayedLater, Answer::AnotherOnScreenAtOnce,
                                           Answer::NotReadyAtOnce),
                         [](const auto& info) { return std::string(AnswerName(info.param)); });

// The reward arrives when the 2 s advert has played: at 172 s, so the in-game request moves to
// 352 s.
TEST_F(Pacing, ARewardedSuccessAt172PostponesTheInGameRequestTo352) {
    StartScene();
    // The rewarded offer's own handler restarts the pacing on "success" only.
    const OVAdCallback onRewarded = [](const std::string& status, const std::string&, int32_t) {
        if (status == OVAdStatus::kSuccess) InterstialManager::instance->ResetTimers();
    };
    RunTo(170.0);
    double rewardedAt = -1.0;
    const OVSubscription reward = ads->network->Rewarded.OnAdReceivedRewardEvent.Subscribe(
        [&](auto&&...) { rewardedAt = Since(rt.frameTimeTicks()); });
    OVMediation::ShowRewarded(onRewarded, "Fever", "", 0);  // "succeeded" at once: no restart
    EXPECT_TRUE(InterstialManager::instance->IsWatchable());
    RunTo(172.0 - kFrame);
    EXPECT_TRUE(InterstialManager::instance->IsWatchable()) << "still playing";
    RunTo(172.5);
    ads->network->Rewarded.OnAdReceivedRewardEvent.Unsubscribe(reward);
    ASSERT_GT(rewardedAt, 0.0);
    EXPECT_NEAR(rewardedAt, 172.0, 2 * kFrame);
    const double r = rewardedAt;
    EXPECT_FALSE(InterstialManager::instance->IsWatchable());

    RunTo(180.0);
    EXPECT_TRUE(Requests().empty());
    RunTo(r + 45.0 - kFrame);
    EXPECT_FALSE(AskNow(InterstialPlacements::kMerge));
    EXPECT_FALSE(InterstialManager::instance->IsWatchable());
    RunTo(r + 45.0);
    EXPECT_TRUE(InterstialManager::instance->IsWatchable());  // not asked: an answer would restart it
    RunTo(r + 180.0 - kFrame);
    EXPECT_TRUE(Requests().empty());
    RunTo(r + 180.0);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_NEAR(RequestTimes()[0], r + 180.0, 1e-9);
    EXPECT_EQ(Requests()[0].placement, "In Game Interstial");
}

// A module with no advert ready answers "fail" at once, from inside the in-game timer's own
// routine: the timers restart while that routine is still on the stack. The cycle repeats
// every 180 s, and the stopped routine never runs again.
TEST_F(Pacing, ASynchronousFailFromInsideTheInGameTimerRestartsTheCycle) {
    UseAds(PacingNetwork(0.0f));
    LogCapture log;
    InterstialManager& manager = StartScene();
    RunTo(180.0);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{180.0}));
    EXPECT_FALSE(manager.IsWatchable());
    rt.RunFrames(1);
    EXPECT_EQ(manager.RunningRoutineCount(), 2);
    RunTo(225.0 - kFrame);
    EXPECT_FALSE(manager.IsWatchable());
    RunTo(225.0);
    EXPECT_TRUE(manager.IsWatchable());
    RunTo(1000.0);
    EXPECT_EQ(RequestTimes(), (std::vector<double>{180.0, 360.0, 540.0, 720.0, 900.0}));
    // The in-game timer, due at 1080 s (the module's own reload routines count apart).
    EXPECT_EQ(manager.RunningRoutineCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The argument picks the kind of timer (above 170: in-game); the delay is always one of the two
// fixed waits. Each timer runs alone here, so the in-game one's request finds the manager not
// watchable and is dropped.
TEST_F(Pacing, TheTimerArgumentPicksTheKindAndTheFixedWaitTheDelay) {
    const struct {
        float time;
        double ends;          // seconds until the routine ends
        bool watchableAfter;  // the cool-down allows requests when it ends
    } cases[] = {
        {45.0f, 45.0, true}, {100.0f, 45.0, true}, {170.0f, 45.0, true},
        {0.0f, 45.0, true},  {171.0f, 180.0, false}, {180.0f, 180.0, false}, {1000.0f, 180.0, false},
    };
    InterstialManager& manager = StartScene();
    RunTo(60.0);  // watchable, the in-game timer still waiting
    double at = 60.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        manager.StopAllRoutines();
        ASSERT_TRUE(manager.IsWatchable());
        manager.StartRoutine(manager.InterstialTimer(c.time));
        EXPECT_FALSE(manager.IsWatchable());
        RunTo(at + c.ends - kFrame);
        EXPECT_EQ(manager.RunningRoutineCount(), 1);
        RunTo(at + c.ends);
        EXPECT_EQ(manager.RunningRoutineCount(), 0);
        EXPECT_EQ(manager.IsWatchable(), c.watchableAfter);
        EXPECT_TRUE(Requests().empty());
        // Back to watchable for the next case.
        manager.StartRoutine(manager.InterstialTimer(InterstialManager::kCoolDownTimer));
        at += c.ends + 45.0;
        RunTo(at);
    }
}

TEST_F(Pacing, EveryThirdActionAsksAndTheCountStartsOverEvenWhenRefused) {
    StartScene();
    int swipes = 0;
    RunTo(30.0);
    for (int i = 0; i < 3; ++i) CountTowardsInterstial(swipes, InterstialPlacements::kSwipe);
    EXPECT_EQ(swipes, 0);  // the third swipe asked; the request was dropped
    RunTo(50.0);
    CountTowardsInterstial(swipes, InterstialPlacements::kSwipe);
    CountTowardsInterstial(swipes, InterstialPlacements::kSwipe);
    EXPECT_TRUE(Requests().empty());
    CountTowardsInterstial(swipes, InterstialPlacements::kSwipe);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{50.0}));
    EXPECT_EQ(Requests()[0].placement, "Swipe Interstial");
    EXPECT_EQ(swipes, 0);
}

TEST(PacingCounter, WithoutAManagerTheCountStillStartsOver) {
    Runtime rt;
    InterstialManager::instance = nullptr;
    test::StandInAds ads(PacingNetwork(1.0f));
    ads.Start();
    int merges = 2;
    CountTowardsInterstial(merges, InterstialPlacements::kMerge);
    EXPECT_EQ(merges, 0);
    EXPECT_TRUE(ads.requests.interstitials.empty());
}

TEST_F(Pacing, WithoutAModuleTheInGameRequestVanishesAndNothingRestarts) {
    ads.reset();
    InterstialManager& manager = StartScene();
    RunTo(180.0);
    EXPECT_EQ(manager.RunningRoutineCount(), 0);
    RunTo(600.0);
    // Watchable from 45 s on for good; no timer left to ask again.
    EXPECT_TRUE(manager.IsWatchable());
    EXPECT_EQ(rt.routines().liveCount(), 0u);
}

TEST_F(Pacing, TheNextLevelRequestGoesStraightToTheHubDuringTheCoolDown) {
    InterstialManager& manager = StartScene();
    RunTo(10.0);
    OVMediation::ShowInterstial(nullptr, InterstialPlacements::kNextLevel, "", 0);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].placement, "Next Level Button");
    EXPECT_FALSE(Requests()[0].hasCallback);
    RunTo(20.0);  // shown and closed, with no callback to answer: the pacing is untouched
    EXPECT_FALSE(ads->network->IsShowingAdvert());
    EXPECT_FALSE(manager.IsWatchable());
    RunTo(180.0);
    EXPECT_EQ(RequestTimes(), (std::vector<double>{10.0, 180.0}));
    EXPECT_EQ(manager.RunningRoutineCount(), 0);
}

// The ad module outlives the scene: an answer to the old manager's request, arriving after the
// scene was reloaded, reaches nobody and leaves the new manager's schedule alone. This network
// takes 2 s to put an advert on screen, so the reload comes between the request and its answer.
TEST_F(Pacing, AnAnswerForAManagerThatIsGoneReachesNobody) {
    services::AdNetworkSettings slow = PacingNetwork(1.0f);
    slow.displayLatencySeconds = 2.0f;
    UseAds(slow);
    InterstialManager& old = StartScene();
    RunTo(180.0);
    ASSERT_EQ(Requests().size(), 1u);
    ASSERT_TRUE(ads->module->hasPendingInterstitial());
    rt.Destroy(old.gameObject());
    rt.RunFrames(1);
    EXPECT_FALSE(InterstialManager::instance);

    InterstialManager& fresh = StartScene();
    ASSERT_EQ(InterstialManager::instance.get(), &fresh);
    RunTo(5.0);
    EXPECT_FALSE(ads->module->hasPendingInterstitial()) << "the old request was answered meanwhile";
    RunTo(45.0 - kFrame);
    EXPECT_FALSE(fresh.IsWatchable());
    RunTo(45.0);
    EXPECT_TRUE(fresh.IsWatchable()) << "cooled down from its own start, not restarted by the stale answer";
    RunTo(180.0);
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_DOUBLE_EQ(Since(Requests()[1].at), 180.0);
}

// The pacing against the real ad module on the stand-in network: the in-game timer's request is
// shown, its display restarts the cool-down, and the next one follows 180 s after it; a swipe
// request inside the cool-down never reaches the network.
TEST(PacingOnRealAds, ShownInterstitialsRestartTheTimers) {
    Runtime rt;
    services::AdNetworkSettings network;
    network.fillRate = 1.0f;
    network.loadLatencySeconds = 1.0f;
    network.advertSeconds = 5.0f;
    network.bannerRefreshSeconds = 0.0f;
    test::StandInAds ads(network);
    ads.Start();
    InterstialManager& manager = GameObject::Create("InterstialManager").AddComponent<InterstialManager>();
    rt.RunFrames(1);
    const Ticks start = rt.frameTimeTicks();
    std::vector<double> shows;
    const OVSubscription listen = ads.network->Interstitial.OnAdDisplayedEvent.Subscribe(
        [&](const std::string&, const services::AdNetworkAdInfo&) {
            shows.push_back(TicksToSeconds(rt.frameTimeTicks() - start));
        });
    rt.RunSeconds(60.0);
    manager.WatchInterstial(InterstialPlacements::kSwipe);  // past the cool-down: asked and shown
    rt.RunSeconds(1.0);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_FALSE(manager.IsWatchable()) << "the display restarted the cool-down";
    manager.WatchInterstial(InterstialPlacements::kSwipe);
    rt.RunSeconds(400.0);
    ASSERT_EQ(shows.size(), 3u) << "the in-game timer's requests, 180 s apart";
    EXPECT_NEAR(shows[1] - shows[0], 180.0, 0.1);
    EXPECT_NEAR(shows[2] - shows[1], 180.0, 0.1);
    ads.network->Interstitial.OnAdDisplayedEvent.Unsubscribe(listen);
}

}  // namespace
}  // namespace pw

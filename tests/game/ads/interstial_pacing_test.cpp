// Interstitial pacing, driven through headless game time against a fake ad module: the
// 45 s / 180 s schedule, requests dropped while cooling down, restarts on every answer (even a
// synchronous "fail" from inside the in-game timer's own routine), the rewarded restart, the
// timer kinds, the three-action counter, a scene without a module, and an answer that arrives
// after its manager is gone.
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
#include "sdk/ads/ov_mediation.h"
#include "tests/support/fake_ad_module.h"
#include "tests/support/standin_ads.h"

namespace pw {
namespace {

using test::FakeAdModule;

class Pacing : public ::testing::Test {
protected:
    Pacing() { module.emplace(); }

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
    // Seconds after the first frame of each interstitial request the module received.
    std::vector<double> RequestTimes() const {
        std::vector<double> times;
        for (const auto& r : module->interstitials) times.push_back(Since(r.at));
        return times;
    }
    // Asks as a paced caller would, and says whether the request reached the module.
    bool AskNow(const char* placement = InterstialPlacements::kSwipe) {
        const size_t before = module->interstitials.size();
        InterstialManager::instance->WatchInterstial(placement);
        return module->interstitials.size() > before;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Runtime rt;
    std::optional<FakeAdModule> module;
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
    EXPECT_TRUE(module->interstitials.empty());
    RunTo(180.0);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{180.0}));
    const auto& request = module->interstitials[0];
    EXPECT_EQ(request.placement, "In Game Interstial");
    EXPECT_EQ(request.argString, "");
    EXPECT_EQ(request.argInt, 0);
    EXPECT_TRUE(request.hasCallback);
    // The module has not answered yet (the advert is showing): nothing restarted.
    EXPECT_TRUE(manager.IsWatchable());
    EXPECT_EQ(manager.RunningRoutineCount(), 0);
}

// However the hub answers, the answer restarts both timers at the moment it arrives.
enum class Answer { DisplayedLater, FailedToDisplayLater, NotReadyAtOnce };

const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::DisplayedLater: return "DisplayedLater";
        case Answer::FailedToDisplayLater: return "FailedToDisplayLater";
        case Answer::NotReadyAtOnce: return "NotReadyAtOnce";
    }
    return "Unknown";
}
void PrintTo(Answer answer, std::ostream* os) { *os << AnswerName(answer); }
class PacingAnswers : public Pacing, public ::testing::WithParamInterface<Answer> {};

TEST_P(PacingAnswers, EveryAnswerRestartsTheTimersWhateverItsStatus) {
    const Answer answer = GetParam();
    module->interstitialReady = answer != Answer::NotReadyAtOnce;
    InterstialManager& manager = StartScene();

    // A swipe request at 50 s reaches the hub.
    RunTo(50.0);
    ASSERT_TRUE(AskNow());
    double r = 50.0;
    if (answer != Answer::NotReadyAtOnce) {
        EXPECT_TRUE(manager.IsWatchable());  // no answer yet: nothing restarted
        RunTo(52.0);
        if (answer == Answer::DisplayedLater)
            module->DisplayInterstitial();
        else
            module->FailInterstitialDisplay();
        r = 52.0;
    }
    EXPECT_FALSE(manager.IsWatchable());
    EXPECT_EQ(manager.RunningRoutineCount(), 2);
    RunTo(r + 45.0 - kFrame);
    EXPECT_FALSE(AskNow());
    RunTo(r + 45.0);
    EXPECT_TRUE(manager.IsWatchable());
    // The first in-game timer was stopped: no request at 180 s, the next one 180 s after r.
    RunTo(r + 180.0 - kFrame);
    EXPECT_EQ(module->interstitials.size(), 1u);
    RunTo(r + 180.0);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{50.0, r + 180.0}));
    EXPECT_EQ(module->interstitials.back().placement, "In Game Interstial");
}

INSTANTIATE_TEST_SUITE_P(Answers, PacingAnswers,
                         ::testing::Values(Answer::DisplayedLater, Answer::FailedToDisplayLater,
                                           Answer::NotReadyAtOnce),
                         [](const auto& info) { return std::string(AnswerName(info.param)); });

TEST_F(Pacing, ARewardedSuccessAt170PostponesTheInGameRequestTo350) {
    StartScene();
    // The rewarded offer's own handler restarts the pacing on "success" only.
    const OVAdCallback onRewarded = [](const std::string& status, const std::string&, int32_t) {
        if (status == OVAdStatus::kSuccess) InterstialManager::instance->ResetTimers();
    };
    RunTo(170.0);
    OVMediation::ShowRewarded(onRewarded, "Fever", "", 0);  // "succeeded" at once: no restart
    EXPECT_TRUE(InterstialManager::instance->IsWatchable());
    module->GrantReward();
    EXPECT_FALSE(InterstialManager::instance->IsWatchable());

    RunTo(180.0);
    EXPECT_TRUE(module->interstitials.empty());
    RunTo(215.0 - kFrame);
    EXPECT_FALSE(AskNow(InterstialPlacements::kMerge));
    RunTo(215.0);
    EXPECT_TRUE(AskNow(InterstialPlacements::kMerge));  // reaches the hub; the module has not answered
    RunTo(350.0 - kFrame);
    EXPECT_EQ(module->interstitials.size(), 1u);
    RunTo(350.0);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{215.0, 350.0}));
    EXPECT_EQ(module->interstitials[1].placement, "In Game Interstial");
}

// A module with no advert ready answers "fail" at once, from inside the in-game timer's own
// routine: the timers restart while that routine is still on the stack. The cycle repeats
// every 180 s, and the stopped routine never runs again.
TEST_F(Pacing, ASynchronousFailFromInsideTheInGameTimerRestartsTheCycle) {
    module->interstitialReady = false;
    LogCapture log;
    InterstialManager& manager = StartScene();
    RunTo(180.0);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{180.0}));
    EXPECT_FALSE(manager.IsWatchable());
    rt.RunFrames(1);
    EXPECT_EQ(manager.RunningRoutineCount(), 2);
    EXPECT_EQ(rt.routines().liveCount(), 2u);
    RunTo(225.0 - kFrame);
    EXPECT_FALSE(manager.IsWatchable());
    RunTo(225.0);
    EXPECT_TRUE(manager.IsWatchable());
    RunTo(1000.0);
    EXPECT_EQ(RequestTimes(), (std::vector<double>{180.0, 360.0, 540.0, 720.0, 900.0}));
    EXPECT_EQ(rt.routines().liveCount(), 1u);  // the in-game timer, due at 1080 s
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
        EXPECT_TRUE(module->interstitials.empty());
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
    EXPECT_TRUE(module->interstitials.empty());
    CountTowardsInterstial(swipes, InterstialPlacements::kSwipe);
    ASSERT_EQ(RequestTimes(), (std::vector<double>{50.0}));
    EXPECT_EQ(module->interstitials[0].placement, "Swipe Interstial");
    EXPECT_EQ(swipes, 0);
}

TEST(PacingCounter, WithoutAManagerTheCountStillStartsOver) {
    Runtime rt;
    InterstialManager::instance = nullptr;
    FakeAdModule module;
    int merges = 2;
    CountTowardsInterstial(merges, InterstialPlacements::kMerge);
    EXPECT_EQ(merges, 0);
    EXPECT_TRUE(module.interstitials.empty());
}

TEST_F(Pacing, WithoutAModuleTheInGameRequestVanishesAndNothingRestarts) {
    module.reset();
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
    ASSERT_EQ(module->interstitials.size(), 1u);
    EXPECT_EQ(module->interstitials[0].placement, "Next Level Button");
    EXPECT_FALSE(module->interstitials[0].hasCallback);
    module->DisplayInterstitial();  // no callback to answer: the pacing is untouched
    RunTo(180.0);
    EXPECT_EQ(RequestTimes(), (std::vector<double>{10.0, 180.0}));
    EXPECT_EQ(manager.RunningRoutineCount(), 0);
}

// The ad module outlives the scene: an answer to the old manager's request, arriving after the
// scene was reloaded, reaches nobody and leaves the new manager's schedule alone.
TEST_F(Pacing, AnAnswerForAManagerThatIsGoneReachesNobody) {
    InterstialManager& old = StartScene();
    RunTo(180.0);
    ASSERT_TRUE(module->HasPendingInterstitial());
    rt.Destroy(old.gameObject());
    rt.RunFrames(1);
    EXPECT_FALSE(InterstialManager::instance);

    InterstialManager& fresh = StartScene();
    ASSERT_EQ(InterstialManager::instance.get(), &fresh);
    RunTo(100.0);
    module->DisplayInterstitial();
    EXPECT_TRUE(fresh.IsWatchable());  // not restarted by the stale answer
    RunTo(180.0);
    ASSERT_EQ(module->interstitials.size(), 2u);
    EXPECT_DOUBLE_EQ(Since(module->interstitials[1].at), 180.0);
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

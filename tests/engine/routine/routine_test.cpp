// Timed routines: each wait, stop, repeat, and owners deactivated or destroyed mid-wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/routine/routine.h"

namespace pw {
namespace {

// Counts how many live locals routines hold, to show that stopped routines free their frames.
struct Tracker {
    static inline int alive = 0;
    Tracker() { ++alive; }
    Tracker(const Tracker&) = delete;
    ~Tracker() { --alive; }
};

class Ticker : public Component {
public:
    std::vector<int64_t> frames;  // frame at each step after a wait
    WaitForSeconds wait{0.1f};

    Routine EverySecondTenth(int count) {
        Tracker t;
        for (int i = 0; i < count; ++i) {
            co_await wait;
            frames.push_back(Time::frameCount());
        }
    }
    Routine Once(float seconds) {
        Tracker t;
        WaitForSeconds w(seconds);
        co_await w;
        frames.push_back(Time::frameCount());
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            frames.push_back(Time::frameCount());
        }
    }
    Routine Repeat(int left) {
        co_await wait;
        frames.push_back(Time::frameCount());
        if (left > 1) StartRoutine(Repeat(left - 1));
    }
    Routine DeactivateSelfThenWait() {
        Tracker t;
        gameObject().SetActive(false);
        frames.push_back(-1);  // still runs up to its next wait
        co_await NextFrame{};
        frames.push_back(Time::frameCount());
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { Tracker::alive = 0; }
    Runtime rt;
    GameObject& go = GameObject::Create("Ticker");
    Ticker& ticker = go.AddComponent<Ticker>();
};

TEST_F(Routines, TimedWaitsFireOnTheFrameTheyShould) {
    // Started at frame 0 (t = 0): five waits of 0.1 s end at t = 0.1 ... 0.5, frames 6 ... 30.
    ticker.StartRoutine(ticker.EverySecondTenth(5));
    rt.RunFrames(40);
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{6, 12, 18, 24, 30}));
}

TEST(RoutineTables, Waits) {
    struct Case {
        float seconds;
        int64_t frame;  // started before frame 1
    } cases[] = {{0.0f, 1}, {0.01f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2}, {0.3f, 18}, {0.31f, 19}, {0.5f, 30}, {2.0f, 120}};
    for (const Case& c : cases) {
        Runtime local;  // fresh clock per case
        auto& t = GameObject::Create("T").AddComponent<Ticker>();
        t.StartRoutine(t.Once(c.seconds));
        local.RunFrames(130);
        ASSERT_EQ(t.frames.size(), 1u) << c.seconds;
        EXPECT_EQ(t.frames[0], c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST_F(Routines, AWaitNeverEndsInTheFrameItBegan) {
    rt.RunFrames(3);
    ticker.StartRoutine(ticker.Frames(3));
    EXPECT_TRUE(ticker.frames.empty()) << "runs at once only up to its first wait";
    rt.RunFrames(5);
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{4, 5, 6}));
}

TEST_F(Routines, ScaledTimeStretchesWaits) {
    rt.set_timeScale(0.5f);
    ticker.StartRoutine(ticker.Once(0.5f));
    rt.RunFrames(70);
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{60}));
}

TEST_F(Routines, RepeatingPatternStartsAFreshCopy) {
    ticker.StartRoutine(ticker.Repeat(4));
    rt.RunFrames(30);
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{6, 12, 18, 24}));
    EXPECT_EQ(ticker.RunningRoutineCount(), 0);
}

TEST_F(Routines, StopAllEndsWaitingRoutinesAndFreesTheirFrames) {
    ticker.StartRoutine(ticker.EverySecondTenth(100));
    ticker.StartRoutine(ticker.Once(5.0f));
    rt.RunFrames(7);
    EXPECT_EQ(Tracker::alive, 2);
    ticker.StopAllRoutines();
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(rt.routines().liveCount(), 0u);
    rt.RunFrames(20);
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{6}));
}

TEST(RoutineTables, OwnerState) {
    enum class Act { DisableComponent, DeactivateObject, DeactivateParent, Destroy };
    struct Case {
        Act act;
        bool keepsRunning;
    } cases[] = {{Act::DisableComponent, true},
                 {Act::DeactivateObject, false},
                 {Act::DeactivateParent, false},
                 {Act::Destroy, false}};
    for (const Case& c : cases) {
        Runtime local;
        Tracker::alive = 0;
        auto& parent = GameObject::Create("Parent");
        auto& obj = GameObject::Create("Child", &parent.transform());
        auto& t = obj.AddComponent<Ticker>();
        t.StartRoutine(t.EverySecondTenth(3));
        local.RunFrames(3);
        switch (c.act) {
            case Act::DisableComponent: t.set_enabled(false); break;
            case Act::DeactivateObject: obj.SetActive(false); break;
            case Act::DeactivateParent: parent.SetActive(false); break;
            case Act::Destroy: local.Destroy(obj); break;
        }
        const Ref<Ticker> ref(t);
        local.RunFrames(30);
        if (c.keepsRunning) {
            EXPECT_EQ(ref->frames.size(), 3u);
        } else {
            if (ref) {
                EXPECT_TRUE(ref->frames.empty());
            }
        }
        EXPECT_EQ(Tracker::alive, 0) << "case " << static_cast<int>(c.act);
        EXPECT_EQ(local.routines().liveCount(), 0u);
        if (c.act == Act::DeactivateObject || c.act == Act::DeactivateParent) {
            // Reactivation does not revive a stopped routine.
            parent.SetActive(true);
            obj.SetActive(true);
            local.RunFrames(30);
            EXPECT_TRUE(ref->frames.empty());
        }
    }
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    ticker.StartRoutine(ticker.DeactivateSelfThenWait());
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{-1}));
    EXPECT_EQ(Tracker::alive, 0);
    rt.RunFrames(3);
    EXPECT_EQ(ticker.frames, (std::vector<int64_t>{-1}));
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    go.SetActive(false);
    ticker.StartRoutine(ticker.Once(0.0f));
    EXPECT_EQ(ticker.RunningRoutineCount(), 0);
    EXPECT_EQ(Tracker::alive, 0);
}

class Caller : public Component {
public:
    std::vector<int64_t> calls;
};

TEST_F(Routines, DelayedAndRepeatingCalls) {
    auto& c = GameObject::Create("Caller").AddComponent<Caller>();
    c.Invoke([&] { c.calls.push_back(Time::frameCount()); }, 0.5f);
    c.InvokeRepeating([&] { c.calls.push_back(-Time::frameCount()); }, 0.1f, 0.2f);
    rt.RunFrames(40);
    EXPECT_EQ(c.calls, (std::vector<int64_t>{-6, -18, 30, -30}));
    c.CancelInvoke();
    rt.RunFrames(40);
    EXPECT_EQ(c.calls.size(), 4u);
}

TEST_F(Routines, DelayedCallsThatAddAndCancelCallsWhileTheyRun) {
    // Due calls are looked up again one by one as they run, since a call may add calls (moving
    // the list) or cancel others: each must still find its own entry.
    auto& a = GameObject::Create("A").AddComponent<Caller>();
    auto& b = GameObject::Create("B").AddComponent<Caller>();
    std::vector<std::string> log;
    rt.RunFrames(1);
    a.Invoke([&] { log.push_back("a1"); }, 0.1f);
    b.Invoke([&] { log.push_back("b1"); }, 0.1f);
    a.Invoke(
        [&] {
            log.push_back("a2");
            b.CancelInvoke();
            for (int i = 0; i < 40; ++i)
                a.Invoke([&log, i] { log.push_back("n" + std::to_string(i)); }, i % 2 ? 0.05f : 0.0f);
        },
        0.1f);
    b.Invoke([&] { log.push_back("b2"); }, 0.1f);
    b.InvokeRepeating([&] { log.push_back("b3"); }, 0.1f, 0.1f);
    a.Invoke([&] { log.push_back("a3"); }, 0.1f);
    a.Invoke([&] { log.push_back("early"); }, 0.05f);
    rt.RunFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a1", "b1", "a2", "a3"})) << "b's calls cancelled mid-run";
    log.clear();
    rt.RunFrames(1);
    std::vector<std::string> even;
    for (int i = 0; i < 40; i += 2) even.push_back("n" + std::to_string(i));
    EXPECT_EQ(log, even) << "calls added while the due ones ran wait for the next frame, in set-up order";
    log.clear();
    rt.RunFrames(3);
    std::vector<std::string> odd;
    for (int i = 1; i < 40; i += 2) odd.push_back("n" + std::to_string(i));
    EXPECT_EQ(log, odd);
    log.clear();
    rt.RunFrames(30);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routines, DelayedCallsEndWithTheirOwner) {
    auto& obj = GameObject::Create("Caller");
    auto& c = obj.AddComponent<Caller>();
    int calls = 0;
    c.InvokeRepeating([&] { ++calls; }, 0.0f, 0.1f);
    rt.RunFrames(7);
    EXPECT_EQ(calls, 2);  // frames 1 (due at 0) and 6
    rt.Destroy(obj);
    rt.RunFrames(30);
    EXPECT_EQ(calls, 2);
}

// Routines resumed from a one-frame wait that end, stop or change their wait while they run.
class Stepper : public Component {
public:
    enum class Act { Return, Throw, DeactivateOwner, StartRoutineThatDeactivatesOwner, WaitTimeThenFrames };
    std::vector<int64_t> steps;  // frame of every step of every routine
    WaitForSeconds tenth{0.1f};

    Routine EveryFrame(Act act) {
        Tracker t;
        for (int i = 1;; ++i) {
            co_await NextFrame{};
            steps.push_back(Time::frameCount());
            if (i < 3) continue;
            switch (act) {
                case Act::Return: co_return;
                case Act::Throw: throw std::runtime_error("step three");
                case Act::DeactivateOwner: gameObject().SetActive(false); break;
                case Act::StartRoutineThatDeactivatesOwner: StartRoutine(DeactivateOwner()); break;
                case Act::WaitTimeThenFrames:
                    if (i == 3) co_await tenth;
                    if (i == 5) co_return;
                    break;
            }
        }
    }
    Routine Sibling() {
        Tracker t;
        for (;;) {
            co_await NextFrame{};
            steps.push_back(-Time::frameCount());
        }
    }
    Routine DeactivateOwner() {
        gameObject().SetActive(false);
        co_await NextFrame{};
        steps.push_back(1000);  // never: its owner is inactive
    }
};

TEST(RoutineTables, OneFrameWaitsThatEndOrStopWhileRunning) {
    using Act = Stepper::Act;
    struct Case {
        Act act;
        std::vector<int64_t> steps;  // both routines' steps over 12 frames
        int siblingAlive;            // does the sibling still run at the end
    } cases[] = {
        {Act::Return, {1, -1, 2, -2, 3, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}, 1},
        {Act::Throw, {1, -1, 2, -2, 3, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12}, 1},
        {Act::DeactivateOwner, {1, -1, 2, -2, 3}, 0},
        {Act::StartRoutineThatDeactivatesOwner, {1, -1, 2, -2, 3}, 0},
        // Step three waits 0.1 s (to frame 9), then it steps on frames 10 and 11 and returns;
        // back among one-frame waits it now comes after the sibling.
        {Act::WaitTimeThenFrames, {1, -1, 2, -2, 3, -3, -4, -5, -6, -7, -8, -9, -10, 10, -11, 11, -12}, 1},
    };
    for (const Case& c : cases) {
        Runtime local;
        Tracker::alive = 0;
        LogCapture log;
        auto& s = GameObject::Create("S").AddComponent<Stepper>();
        s.StartRoutine(s.EveryFrame(c.act));
        s.StartRoutine(s.Sibling());
        local.RunFrames(12);
        const int act = static_cast<int>(c.act);
        EXPECT_EQ(s.steps, c.steps) << "case " << act;
        EXPECT_EQ(Tracker::alive, c.siblingAlive) << "case " << act;
        EXPECT_EQ(local.routines().liveCount(), static_cast<size_t>(c.siblingAlive)) << "case " << act;
        EXPECT_EQ(log.Contains(LogLevel::Error, "step three"), c.act == Act::Throw) << "case " << act;
    }
}

// Every-frame routines on their own objects; which of them stepped on which frame.
class Beat : public Component {
public:
    static inline std::vector<std::pair<char, int64_t>> steps;
    char name = '?';
    int stepsLeft = 1000;
    Routine EveryFrame() {
        while (stepsLeft-- > 0) {
            co_await NextFrame{};
            steps.emplace_back(name, Time::frameCount());
        }
    }
};

TEST(Routines_, StoppingOneFrameWaitsLeavesTheOthersRunning) {
    Runtime rt;
    Beat::steps.clear();
    Beat* beats[5];
    for (int i = 0; i < 5; ++i) {
        beats[i] = &GameObject::Create(std::string(1, static_cast<char>('A' + i))).AddComponent<Beat>();
        beats[i]->name = static_cast<char>('A' + i);
    }
    beats[1]->stepsLeft = 2;  // B ends in frame 2: C moves up in the list of one-frame waits
    for (int i = 0; i < 3; ++i) beats[i]->StartRoutine(beats[i]->EveryFrame());
    rt.RunFrames(3);
    beats[2]->gameObject().SetActive(false);  // C stops where it moved to
    // D and E wait their first frame; D stops before that frame begins.
    for (int i = 3; i < 5; ++i) beats[i]->StartRoutine(beats[i]->EveryFrame());
    beats[3]->gameObject().SetActive(false);
    rt.RunFrames(2);
    using S = std::pair<char, int64_t>;
    EXPECT_EQ(Beat::steps, (std::vector<S>{{'A', 1}, {'B', 1}, {'C', 1}, {'A', 2}, {'B', 2}, {'C', 2}, {'A', 3},
                                           {'C', 3}, {'A', 4}, {'E', 4}, {'A', 5}, {'E', 5}}));
    EXPECT_EQ(rt.routines().liveCount(), 2u);
}

// A routine that, while it runs, stops every routine of its owner (itself included) and starts
// fresh ones: what a callback answered synchronously from inside a routine does when it restarts
// its owner's timers. The running routine is only marked: it goes on to its next wait (or its
// end), is destroyed there and never resumes; the fresh ones run on their own schedule.
class Restarter : public Component {
public:
    std::vector<std::string> steps;
    WaitForSeconds tenth{0.1f};
    WaitForSeconds long_{10.0f};
    bool fromTimedWait = true;
    bool waitsAfterStop = false;

    Routine Trigger() {
        Tracker t;
        if (fromTimedWait)
            co_await tenth;
        else
            co_await NextFrame{};
        steps.push_back("trigger " + std::to_string(Time::frameCount()));
        StopAllRoutines();
        StartRoutine(Fresh(1));
        StartRoutine(Fresh(2));
        steps.push_back("trigger goes on");
        if (waitsAfterStop) {
            co_await NextFrame{};
            steps.push_back("trigger resumed");  // never
        }
    }
    Routine Fresh(int n) {
        Tracker t;
        co_await tenth;
        steps.push_back("fresh " + std::to_string(n) + " " + std::to_string(Time::frameCount()));
    }
    Routine Sleeper() {
        Tracker t;
        co_await long_;
        steps.push_back("sleeper");  // never: stopped while it waits
    }
};

TEST(RoutineTables, ARoutineThatStopsItsOwnersRoutinesAndStartsFreshOnes) {
    const struct {
        bool fromTimedWait;
        bool waitsAfterStop;
        int64_t triggerFrame;
    } cases[] = {{true, false, 6}, {true, true, 6}, {false, false, 1}, {false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromTimedWait) + std::to_string(c.waitsAfterStop));
        Runtime local;
        Tracker::alive = 0;
        auto& r = GameObject::Create("R").AddComponent<Restarter>();
        r.fromTimedWait = c.fromTimedWait;
        r.waitsAfterStop = c.waitsAfterStop;
        r.StartRoutine(r.Sleeper());
        r.StartRoutine(r.Trigger());
        local.RunFrames(static_cast<int>(c.triggerFrame));
        // Only the fresh routines are left, with their locals.
        EXPECT_EQ(Tracker::alive, 2);
        EXPECT_EQ(r.RunningRoutineCount(), 2);
        EXPECT_EQ(local.routines().liveCount(), 2u);
        local.RunFrames(20);
        const std::string f = std::to_string(c.triggerFrame);
        const std::string fresh = std::to_string(c.triggerFrame + 6);
        EXPECT_EQ(r.steps, (std::vector<std::string>{"trigger " + f, "trigger goes on", "fresh 1 " + fresh,
                                                     "fresh 2 " + fresh}));
        EXPECT_EQ(Tracker::alive, 0);
        EXPECT_EQ(local.routines().liveCount(), 0u);
    }
}

}  // namespace
}  // namespace pw

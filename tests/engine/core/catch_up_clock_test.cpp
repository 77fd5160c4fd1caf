// The front ends' clock at low frame rates: the real time between frames is run in full, as
// engine frames no longer than the bound, a few per real frame, and only a stall beyond the
// backlog's bound is let go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/catch_up_clock.h"

namespace pw {
namespace {

TEST(CatchUpClock, EachRealFramePlansBoundedStepsThatAddUpToItsTime) {
    struct Case {
        double elapsed;
        int steps;
        double backlogAfter;
    };
    const Case cases[] = {
        {1.0 / 60.0, 1, 0.0},  // a normal frame is one engine frame of its own length
        {0.1, 1, 0.0},
        {0.25, 3, 0.0},        // a 4 fps frame: three frames of a third each, not a capped 0.1
        {0.4, 4, 0.0},
        {1.0, 10, 0.0},
        {1.5, 10, 0.5},        // more than ten steps' worth waits for the next real frames
        {0.0, 0, 0.0},
        {-0.5, 0, 0.0},        // a clock going back runs nothing
        {std::numeric_limits<double>::quiet_NaN(), 0, 0.0},
    };
    for (const Case& c : cases) {
        CatchUpClock clock;
        const CatchUpClock::Plan plan = clock.Advance(c.elapsed);
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(plan.steps, c.steps);
        EXPECT_LE(plan.step, SecondsToTicks(0.1));
        EXPECT_LE(plan.last, SecondsToTicks(0.1));
        EXPECT_NEAR(TicksToSeconds(clock.backlog()), c.backlogAfter, 1e-6);
        if (c.elapsed > 0) {
            EXPECT_EQ(plan.total() + clock.backlog(), SecondsToTicks(c.elapsed));
        }
        EXPECT_EQ(clock.dropped(), 0);
    }
}

TEST(CatchUpClock, SlowFramesLoseNoTimeOverAGameOfThem) {
    // 300 s at 4.7 fps (the page's frame rate at the machine's peak on a phone-sized screen):
    // the capped clock ran 0.1 s a frame and fell to less than half of the wall clock.
    CatchUpClock clock;
    const double frame = 1.0 / 4.7;
    Ticks run = 0;
    int frames = 0;
    for (; frames * frame < 300.0; ++frames) run += clock.Advance(frame).total();
    EXPECT_EQ(run + clock.backlog(), SecondsToTicks(frame) * frames);
    EXPECT_EQ(clock.backlog(), 0);
    EXPECT_EQ(clock.dropped(), 0);
}

TEST(CatchUpClock, AStallIsRunOverTheNextFramesAndOnlyBeyondTheBacklogLetGo) {
    CatchUpClock clock({0.1, 4, 10.0});
    // Five seconds stalled: four tenths at once, the rest over the next frames.
    EXPECT_EQ(clock.Advance(5.0).total(), SecondsToTicks(0.4));
    Ticks run = 0;
    int frames = 0;
    while (clock.backlog() > 0 && frames < 100) {
        run += clock.Advance(0.0).total();
        ++frames;
    }
    EXPECT_EQ(run, SecondsToTicks(4.6));
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(clock.dropped(), 0);

    // A minute stalled keeps ten seconds to run and counts the rest as let go, exactly.
    clock.Advance(60.0);
    EXPECT_EQ(clock.backlog(), SecondsToTicks(10.0));
    EXPECT_EQ(clock.dropped(), SecondsToTicks(60.0 - 0.4 - 10.0));
    // A clock that jumps by ages neither overflows nor runs more than its bound.
    EXPECT_EQ(clock.Advance(1e300).total(), SecondsToTicks(0.4));
    EXPECT_EQ(clock.backlog(), SecondsToTicks(10.0));
    EXPECT_GT(clock.dropped(), SecondsToTicks(1e9));

    // Frames planned but not run wait again, and only past the bound are let go.
    CatchUpClock fresh({0.1, 4, 10.0});
    const CatchUpClock::Plan plan = fresh.Advance(0.4);
    fresh.GiveBack(plan.total() - plan.step);
    EXPECT_EQ(fresh.backlog(), SecondsToTicks(0.3));
    fresh.GiveBack(SecondsToTicks(12.0));
    EXPECT_EQ(fresh.backlog(), SecondsToTicks(10.0));
    EXPECT_EQ(fresh.dropped(), SecondsToTicks(2.3));

    // A pause forgets the backlog without counting it lost.
    const Ticks droppedBefore = clock.dropped();
    clock.Reset();
    EXPECT_EQ(clock.backlog(), 0);
    EXPECT_EQ(clock.dropped(), droppedBefore);
}

}  // namespace
}  // namespace pw

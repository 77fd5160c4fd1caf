// The swipe and box cycle against its timeline: what each moment moves and switches, a swipe asked
// for while one runs, every third swipe's interstitial, the box's report ending the cycle, and the
// count of collected pieces seeded from the saved level.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "game/ads/interstial_placements.h"
#include "tests/game/delivery/delivery_fixture.h"

namespace pw::test {
namespace {

constexpr float kNear = 1e-3f;

using SwipeCycle = DeliveryScene;

TEST_F(SwipeCycle, TheTimelineFromTheCallToTheEndOfTheSweep) {
    Build();
    swiper->OnSwiperNeeded();
    EXPECT_TRUE(swiper->isSlide);
    EXPECT_TRUE(rod->isSwiping);
    EXPECT_FALSE(swiper->swipeButton->activeSelf());

    struct Moment {
        double at;
        int borderLayer;
        int pours;
    };
    // Each moment a little before and a little after what happens then.
    const Moment moments[] = {
        {0.5, scene::layer::kBorderHold, 0},  {2.45, scene::layer::kBorderHold, 0}, {2.55, scene::layer::kBorderPass, 0},
        {3.45, scene::layer::kBorderPass, 0}, {3.55, scene::layer::kBorderPass, 1}, {4.95, scene::layer::kBorderPass, 1},
        {5.05, scene::layer::kBorderPass, 1},  {9.95, scene::layer::kBorderPass, 1},
        {10.05, scene::layer::kBorderHold, 1},
    };
    // A pour that lasts past the sweep's end, a piece a second from 4.5 s: the box does not report.
    double nextPiece = 4.5;
    for (const Moment& m : moments) {
        for (; nextPiece < m.at; nextPiece += 1.0) {
            RunTo(nextPiece);
            Piece(scene::tag::kPopcornx);
        }
        RunTo(m.at);
        SCOPED_TRACE("t = " + std::to_string(m.at));
        // The box's settle time runs from the sweeper's pass over the plate's front edge.
        EXPECT_EQ(box->plateSwept(), m.at > PopcornSwiperManager::kSweptDelay);
        EXPECT_EQ(gm->borders[0]->layer(), m.borderLayer);
        EXPECT_EQ(gm->borders[1]->layer(), m.borderLayer);
        EXPECT_EQ(PourCount(), m.pours);
        if (m.at > 2.05) {
            EXPECT_NEAR(swiper->Camera->transform().position().z, PopcornSwiperManager::kCameraPulledBack.z, kNear);
            EXPECT_NEAR(slides->transform().position().y, kRaisedY, kNear);
        }
        if (m.at > 1.05) {
            EXPECT_NEAR(swiper->Box->transform().position().x, PopcornSwiperManager::kBoxInX, kNear);
        }
    }
    // The sweeper went round its three waypoints and stands at the last.
    const Vec3 end = swiper->Swiper->transform().position();
    EXPECT_NEAR(end.y, kPos3.y, kNear);
    EXPECT_NEAR(end.z, kPos3.z, kNear);
    // Only the box ends a cycle: the sweep's end leaves it running and the rod stopped.
    EXPECT_FALSE(box->isFull());
    EXPECT_TRUE(swiper->isSlide);
    EXPECT_TRUE(rod->isSwiping);
}

// Here nothing reaches the box: it reports 1.69 s after the sweep's pass all the same. (A pour
// that brought nothing used to leave the box waiting and the rod stopped for good.)
TEST_F(SwipeCycle, TheBoxsReportCarriesTheBoxOutAndEndsTheCycle) {
    Build();
    swiper->OnSwiperNeeded();
    const double T = PopcornSwiperManager::kSweptDelay + BoxController::kSettleSeconds;
    RunTo(T - 0.05);
    EXPECT_FALSE(box->isFull());
    RunTo(T + 0.05);
    EXPECT_TRUE(box->isFull());

    RunTo(T + 0.95);
    EXPECT_TRUE(rod->isSwiping);
    EXPECT_NEAR(swiper->Box->transform().position().x, PopcornSwiperManager::kBoxInX, kNear);
    RunTo(T + 1.05);
    EXPECT_FALSE(rod->isSwiping);  // the rod turns again
    RunTo(T + 3.05);
    EXPECT_NEAR(swiper->Box->transform().position().x, PopcornSwiperManager::kBoxOutX, kNear);
    EXPECT_NEAR(slides->transform().position().y, kLoweredY, kNear);
    RunTo(T + 3.65);
    EXPECT_TRUE(swiper->isSlide);
    RunTo(T + 3.75);
    EXPECT_FALSE(swiper->isSlide);
    const Vec3 rest = swiper->Box->transform().position();
    EXPECT_NEAR(rest.x, PopcornSwiperManager::kBoxRest.x, kNear);
    EXPECT_NEAR(rest.y, PopcornSwiperManager::kBoxRest.y, kNear);
    EXPECT_NEAR(rest.z, PopcornSwiperManager::kBoxRest.z, kNear);

    // Over: the next call starts a fresh cycle.
    swiper->OnSwiperNeeded();
    EXPECT_TRUE(swiper->isSlide);
    EXPECT_TRUE(rod->isSwiping);
    EXPECT_EQ(swiper->interstialCount(), 2);
}

TEST_F(SwipeCycle, ACallDuringACycleChangesNothing) {
    Build();
    swiper->OnSwiperNeeded();
    RunTo(1.0);
    const Sequence path = swiper->sequence;
    const int tweens = TweenSystem::Get().activeCount();
    const int routines = swiper->RunningRoutineCount();
    for (int i = 0; i < 5; ++i) swiper->OnSwiperNeeded();  // as every pop on a full plate does
    EXPECT_EQ(swiper->interstialCount(), 1);
    EXPECT_EQ(swiper->sequence, path);
    EXPECT_EQ(TweenSystem::Get().activeCount(), tweens);
    EXPECT_EQ(swiper->RunningRoutineCount(), routines);
}

TEST_F(SwipeCycle, EveryThirdSwipeAsksForTheSwipeInterstitial) {
    Build();
    RunTo(46.0);  // past the pacing's cool-down after the scene start
    struct Step {
        int counterAfter;
        size_t requestsAfter;
    };
    const Step steps[] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("swipe " + std::to_string(i + 1));
        const auto& asked = ads->requests.interstitials;
        const size_t before = asked.size();
        swiper->OnSwiperNeeded();
        EXPECT_EQ(swiper->interstialCount(), steps[i].counterAfter);
        ASSERT_EQ(asked.size(), steps[i].requestsAfter);
        if (steps[i].requestsAfter > 0) {
            EXPECT_EQ(asked.back().placement, InterstialPlacements::kSwipe);
        }
        swiper->OutActions();
        RunFor(4.0);
        ASSERT_FALSE(swiper->isSlide);
        if (asked.size() > before) {
            // Shown: the display restarted the pacing's cool-down, which ends before the next swipe.
            EXPECT_FALSE(pacing->IsWatchable());
            RunFor(InterstialManager::kCoolDownTimer);
        }
    }
}

TEST_F(SwipeCycle, ADirectSwipeNeitherMarksACycleNorStopsTheRod) {
    Build();
    swiper->Swipe();
    EXPECT_FALSE(swiper->isSlide);
    EXPECT_FALSE(rod->isSwiping);
    EXPECT_EQ(swiper->interstialCount(), 1);
}

TEST_F(SwipeCycle, TheCountGoesOnFromTheSavedLevel) {
    Build(40);
    EXPECT_EQ(swiper->collectedCorn, 40);
    swiper->AddCorn();
    swiper->AddCorn();
    EXPECT_EQ(recorder->values, (std::vector<std::int32_t>{41, 42}));
}

}  // namespace
}  // namespace pw::test

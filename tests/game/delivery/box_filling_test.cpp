// The box's intake and its settle-and-pay timer: which pieces count, the payout postponed by every
// new piece and paid once, 1.69 s after the later of the sweep's pass and the last piece, whatever
// the number of pieces, the box taking nothing while it is full, and no report from pieces that
// come outside a sweep.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/delivery/delivery_fixture.h"

namespace pw::test {
namespace {

using BoxFilling = DeliveryScene;

TEST_F(BoxFilling, OnlyPiecesBoundForTheBoxCount) {
    Build();
    GameObject& onPlate = Piece(scene::tag::kPopcorn);
    GameObject& forBox = Piece(scene::tag::kPopcornx);
    EXPECT_EQ(swiper->collectedCorn, 1);
    EXPECT_EQ(recorder->values, std::vector<std::int32_t>{1});
    EXPECT_FLOAT_EQ(box->popCorn, BoxController::kFillPerPiece);
    EXPECT_EQ(forBox.transform().parent(), &box->transform());  // it moves with the box
    EXPECT_EQ(onPlate.transform().parent(), nullptr);
    // A counted piece that bounces out of the volume and back in is not counted again.
    box->OnTriggerEnter(*forBox.GetComponent<SphereCollider>());
    EXPECT_EQ(swiper->collectedCorn, 1);
}

// Pieces arriving at the given times after the swipe began; the one payout comes 1.69 s after the
// later of the last and the sweeper's pass over the plate (5 s). A piece thrown into the box before
// the pour made the box report full 1.69 s after it, holding that piece alone.
struct PourCase {
    const char* name;
    std::vector<double> arrivals;
};
void PrintTo(const PourCase& c, std::ostream* os) {
    *os << c.name << " (" << c.arrivals.size() << " pieces)";
}

class BoxPour : public DeliveryScene, public ::testing::WithParamInterface<PourCase> {};

TEST_P(BoxPour, PaysTenTimesTheIncomeOnce169SecondsAfterTheLastPiece) {
    Build();
    swiper->OnSwiperNeeded();
    const std::vector<double>& arrivals = GetParam().arrivals;
    for (double at : arrivals) {
        RunTo(at);
        Piece(scene::tag::kPopcornx);
    }
    const double due = std::max<double>(arrivals.back(), PopcornSwiperManager::kSweptDelay) + BoxController::kSettleSeconds;
    const std::int32_t before = Money();
    RunTo(due - 0.05);
    EXPECT_FALSE(box->isFull());
    EXPECT_EQ(Money(), before);
    RunTo(due + 0.05);
    EXPECT_TRUE(box->isFull());
    EXPECT_EQ(Money(), before + 70);  // 10 x the income of 7, whatever the number of pieces
    EXPECT_TRUE(box->starParticle->activeSelf());
    EXPECT_EQ(Audio().ClipNames().back(), "Package");

    // Full for 1.31 s, the box carried out meanwhile; then empty and taking pieces again.
    RunTo(due + BoxController::kFullSeconds - 0.05);
    EXPECT_TRUE(box->isFull());
    EXPECT_NEAR(swiper->Camera->transform().position().z, PopcornSwiperManager::kCameraPulledBack.z, 1e-3f);
    RunTo(due + BoxController::kFullSeconds + 0.05);
    EXPECT_FALSE(box->isFull());
    EXPECT_FALSE(box->starParticle->activeSelf());
    EXPECT_FLOAT_EQ(box->popCorn, 0.0f);
    RunTo(due + BoxController::kFullSeconds + 2.1);
    EXPECT_NEAR(swiper->Camera->transform().position().z, PopcornSwiperManager::kCameraNormalView.z, 1e-3f);
    RunTo(due + 4.0);
    EXPECT_FALSE(swiper->isSlide);  // the report ended the cycle
    EXPECT_EQ(Money(), before + 70);  // and nothing more was paid
    EXPECT_EQ(swiper->collectedCorn, static_cast<std::int32_t>(arrivals.size()));
}

INSTANTIATE_TEST_SUITE_P(Pours, BoxPour,
                         ::testing::Values(PourCase{"OnePiece", {5.5}}, PourCase{"ABurst", {5.5, 5.5, 5.52, 5.55, 5.8}},
                                           PourCase{"OneASecond", {3.0, 4.0, 5.0, 6.0, 7.0}},
                                           PourCase{"JustInsideTheSettleTime", {5.2, 6.8, 8.4}},
                                           PourCase{"ThrownInBeforeThePour", {0.9, 4.4, 4.5, 5.6}},
                                           PourCase{"ThrownInAndNothingElse", {1.0}},
                                           PourCase{"PourOverBeforeTheSweepPassed", {2.6, 3.0, 3.4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxFilling, AFullBoxTakesNothing) {
    Build();
    swiper->OnSwiperNeeded();
    Piece(scene::tag::kPopcornx);
    RunTo(PopcornSwiperManager::kSweptDelay + BoxController::kSettleSeconds + 0.05);
    ASSERT_TRUE(box->isFull());
    const std::int32_t paid = Money();
    GameObject& late = Piece(scene::tag::kPopcornx);
    EXPECT_EQ(swiper->collectedCorn, 1);
    EXPECT_EQ(late.transform().parent(), nullptr);
    // It did not restart the timer: no second payout.
    RunFor(3.0);
    EXPECT_EQ(Money(), paid);
}

// Outside a sweep a piece that lands in the box is counted and kept, and pays nothing by itself:
// neither at rest between two swipes nor while the box is carried out after its report. Either
// piece used to arm a report of its own, paying again and sending the box out again (the second
// carry-out ended the next swipe's cycle under it).
TEST_F(BoxFilling, APieceOutsideASweepPaysNothingAndSendsTheBoxNowhere) {
    Build();
    const std::int32_t start = Money();
    GameObject& between = Piece(scene::tag::kPopcornx);
    RunFor(4.0);
    EXPECT_FALSE(box->isFull());
    EXPECT_EQ(Money(), start);
    EXPECT_EQ(between.transform().parent(), &box->transform());
    EXPECT_EQ(swiper->collectedCorn, 1);
    const Vec3 rest = box->transform().position();
    EXPECT_NEAR(rest.x, PopcornSwiperManager::kBoxRest.x, 1e-3f);

    swiper->OnSwiperNeeded();
    const double swipe = Now();
    RunTo(swipe + 5.5);
    Piece(scene::tag::kPopcornx);
    const double due = swipe + 5.5 + BoxController::kSettleSeconds;
    RunTo(due + 0.05);
    ASSERT_TRUE(box->isFull());
    const std::int32_t paid = Money();
    EXPECT_EQ(paid, start + 70);
    // Empty again and on its way out: a piece landing in it now is counted, and that is all.
    RunTo(due + BoxController::kFullSeconds + 0.1);
    ASSERT_FALSE(box->isFull());
    Piece(scene::tag::kPopcornx);
    EXPECT_EQ(swiper->collectedCorn, 3);
    RunTo(due + 3.6);
    EXPECT_FALSE(box->isFull());
    EXPECT_EQ(Money(), paid);
    RunTo(due + 3.8);
    EXPECT_FALSE(swiper->isSlide);  // the one report ended the cycle
    // The next swipe runs its whole cycle: no late carry-out cuts it short.
    swiper->OnSwiperNeeded();
    const double next = Now();
    RunTo(next + 4.0);
    EXPECT_TRUE(swiper->isSlide);
    EXPECT_NEAR(box->transform().position().x, PopcornSwiperManager::kBoxInX, 1e-3f);
    EXPECT_EQ(Money(), paid);
}

}  // namespace
}  // namespace pw::test

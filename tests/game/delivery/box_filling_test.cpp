// The box's intake and its settle-and-pay timer: which pieces count, the payout postponed by every
// new piece and paid once, 1.69 s after the last, whatever the number of pieces, and the box taking
// nothing while it is full.
#include <gtest/gtest.h>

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

// Pieces arriving at the given times after the first; the one payout comes 1.69 s after the last.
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
    const double t0 = 3.0;
    const std::vector<double>& arrivals = GetParam().arrivals;
    for (double at : arrivals) {
        RunTo(t0 + at);
        Piece(scene::tag::kPopcornx);
    }
    const double due = t0 + arrivals.back() + BoxController::kSettleSeconds;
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
                         ::testing::Values(PourCase{"OnePiece", {0.0}}, PourCase{"ABurst", {0.0, 0.0, 0.02, 0.05, 0.3}},
                                           PourCase{"OneASecond", {0.0, 1.0, 2.0, 3.0}},
                                           PourCase{"JustInsideTheSettleTime", {0.0, 1.6, 3.2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxFilling, AFullBoxTakesNothing) {
    Build();
    swiper->OnSwiperNeeded();
    Piece(scene::tag::kPopcornx);
    RunFor(BoxController::kSettleSeconds + 0.05);
    ASSERT_TRUE(box->isFull());
    const std::int32_t paid = Money();
    GameObject& late = Piece(scene::tag::kPopcornx);
    EXPECT_EQ(swiper->collectedCorn, 1);
    EXPECT_EQ(late.transform().parent(), nullptr);
    // It did not restart the timer: no second payout.
    RunFor(3.0);
    EXPECT_EQ(Money(), paid);
}

}  // namespace
}  // namespace pw::test

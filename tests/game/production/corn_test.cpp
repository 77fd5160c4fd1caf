// Kernel heating, the pop and its payout, the swell and puff of the models, the plate turn.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "game/economy/daily_reward_controller.h"
#include "game/production/plane.h"
#include "tests/game/production/production_fixture.h"

namespace pw::test {
namespace {

// Checks a kernel's life from heating to payout. Entering the plane starts a chain that takes half
// the rod's speed off the kernel's budget, popcornTimer, on each beat, and a per-frame check pops
// the kernel once the budget is below zero. The pop pays out, raises the popped event and swaps
// the models, after which the chain runs on without paying until the component is removed. Tests
// either drive this by frames through OnTriggerEnter or call PopCornCor directly to skip the
// heating.
constexpr int kBeatFrames = 18;  // 0.3 s at 60 frames per second

// The expected frame count is the beats needed times 18, plus one for the check that runs on the
// frame after the beat. A budget of 1.5 at speed 1 loses 0.5 a beat, stands at 0 after three, and
// pops after the fourth: 4 x 18 + 1 = 73 frames.
TEST(CornHeat, PopsOnTheFrameAfterTheBeatThatTakesTheBudgetBelowZero) {
    struct Case {
        float budget, rodSpeed;
        int beats;
        float speedup = 1.0f;
    };
    // At speed 0.8 a beat takes 0.4, so 3.0 still has 0.2 left after seven beats and needs an
    // eighth. The last case repeats the first with a speedup of 3 and must take the same 7 beats.
    const Case cases[] = {
        {3.0f, 1.0f, 7},  // exactly 0 after 6 beats: the frame check waits for the 7th
        {1.5f, 1.0f, 4},  // exactly 0 after 3
        {3.0f, 3.0f, 3},  // 1.5 a beat: exactly 0 after 2
        {0.0f, 1.0f, 1},  // a budget of 0 pops on its first beat
        {0.3f, 1.0f, 1},
        {3.0f, 0.8f, 8},  // 0.4 a beat
        {3.0f, 1.0f, 7, 3.0f},  // the faster-stirring boost turns the rod, it does not heat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + " at " + std::to_string(c.rodSpeed) + " rad/s x " +
                     std::to_string(c.speedup));
        // A new scene for each case, so the pop count expected below is 1 each time.
        ProductionScene s;
        s.HeldRod(c.rodSpeed).Speedup = c.speedup;
        Corn& corn = s.Kernel(c.budget);
        s.runtime.RunFrames(1);
        corn.OnTriggerEnter(*s.plane);
        EXPECT_TRUE(corn.isstart);
        EXPECT_EQ(s.FramesUntil([&] { return corn.popbool; }), c.beats * kBeatFrames + 1);
        EXPECT_EQ(s.PopCount(), 1);
    }
}

// After 6 x 18 + 1 = 109 frames the budget is 0 and nothing pops. At frame 125 the seventh beat
// has not come yet; by frame 127, which is 7 x 18 + 1, it has and the check has run.
TEST_F(ProductionTest, ABudgetOfExactlyZeroWaitsForTheNextBeat) {
    HeldRod(1.0f);
    Corn& corn = Kernel(3.0f);
    runtime.RunFrames(1);
    corn.OnTriggerEnter(*plane);
    runtime.RunFrames(6 * kBeatFrames + 1);
    // An exact comparison works because steps of 0.5 are exact in binary floating point.
    EXPECT_EQ(corn.popcornTimer, 0.0f);
    runtime.RunFrames(kBeatFrames - 2);
    EXPECT_FALSE(corn.popbool);
    runtime.RunFrames(2);
    EXPECT_TRUE(corn.popbool);
}

// Each entry starts its own chain, with no check for one already running. After one beat the
// kernel entered once has lost 0.5 and the one entered twice has lost 1.0.
TEST_F(ProductionTest, TwoPlaneEntriesHeatOnTwoChains) {
    HeldRod(1.0f);
    Corn& once = Kernel(3.0f);
    Corn& twice = Kernel(3.0f);
    runtime.RunFrames(1);
    once.OnTriggerEnter(*plane);
    twice.OnTriggerEnter(*plane);
    twice.OnTriggerEnter(*plane);
    runtime.RunFrames(kBeatFrames);
    EXPECT_FLOAT_EQ(once.popcornTimer, 2.5f);
    EXPECT_FLOAT_EQ(twice.popcornTimer, 2.0f);
    // Exactly 0 after three beats, below after the fourth.
    EXPECT_EQ(FramesUntil([&] { return twice.popbool; }), 3 * kBeatFrames + 1);
    EXPECT_FALSE(once.popbool);
}

// Only the plane's own collider starts the chain. Three beats' worth of frames pass after touching
// another collider and the budget is still whole.
TEST_F(ProductionTest, OtherBodiesDoNotStartHeating) {
    HeldRod(1.0f);
    Corn& corn = Kernel(3.0f);
    GameObject& other = GameObject::Create("Plate Rim");
    SphereCollider& rim = other.AddComponent<SphereCollider>();
    runtime.RunFrames(1);
    corn.OnTriggerEnter(rim);
    runtime.RunFrames(3 * kBeatFrames);
    EXPECT_FALSE(corn.isstart);
    EXPECT_EQ(corn.popcornTimer, 3.0f);
}

// A budget of 0 is enough for a direct call, unlike the heating check, which waits for a value
// below zero. The second argument is the pay multiplier used in the payout.
TEST_F(ProductionTest, PopCornCorPopsOnceAndPaysOnce) {
    HeldRod(1.0f);
    income.value = 1.5f;
    Corn& corn = Kernel(0.0f, 2.0f);
    GameObject& kernel = corn.gameObject();
    kernel.transform().SetPosition({0.5f, 0.1f, -0.25f});
    corn.onPopped = &onPopped;
    struct PopHeard : Component {
        std::vector<Vec3> at;
        void Heard(Vec3 p) { at.push_back(p); }
    };
    GameObject& ear = GameObject::Create("Ear");
    PopHeard& heard = ear.AddComponent<PopHeard>();
    Vector3EventListener& listener = ear.AddComponent<Vector3EventListener>();
    listener.Event = &onPopped;
    // The listener was added to an active object before its Event was set, so OnEnable is called
    // by hand to subscribe it to the channel.
    listener.OnEnable();
    listener.Response.Add(Ref<PopHeard>(heard), &PopHeard::Heard);
    runtime.RunFrames(1);

    corn.PopCornCor();
    EXPECT_TRUE(corn.popbool);
    EXPECT_EQ(kernel.layer(), 6);
    EXPECT_EQ(PopCount(), 1);
    EXPECT_EQ(Money(), 3);  // 1 x (2 x 1.5)
    ASSERT_EQ(heard.at.size(), 1u);
    EXPECT_EQ(heard.at[0], Vec3(0.5f, 0.1f, -0.25f));
    // The pop swaps the kernel model for the popped one and shows the trail.
    EXPECT_FALSE(corn.popCorn1->activeSelf());
    EXPECT_TRUE(corn.popCorn2->activeSelf());
    EXPECT_TRUE(corn.trail->activeSelf());

    // Once popbool is set, further calls change nothing, whether the budget is 0 or has been
    // pushed below it.
    corn.PopCornCor();
    corn.popcornTimer = -1.0f;
    corn.PopCornCor();
    EXPECT_EQ(PopCount(), 1);
    EXPECT_EQ(Money(), 3);
    EXPECT_EQ(heard.at.size(), 1u);
}

TEST_F(ProductionTest, APositiveBudgetRefusesADirectPop) {
    HeldRod(1.0f);
    Corn& corn = Kernel(0.5f);
    runtime.RunFrames(1);
    corn.PopCornCor();
    EXPECT_FALSE(corn.popbool);
    EXPECT_EQ(PopCount(), 0);
}

// At speed 2 a beat takes 1.0, so the budget goes from 0.5 to -0.5 on the first beat and the pop
// comes one frame later.
TEST_F(ProductionTest, AfterThePopTheChainRunsOnWithoutPayingUntilTheCornGoes) {
    HeldRod(2.0f);
    Corn& corn = Kernel(0.5f);
    // Refs read as false once their target is destroyed. The plain reference must not be used
    // after the component goes, hence the checks through ref at the end.
    Ref<Corn> ref(corn);
    Ref<GameObject> trail = corn.trail;
    GameObject& kernel = corn.gameObject();
    runtime.RunFrames(1);
    corn.OnTriggerEnter(*plane);
    ASSERT_EQ(FramesUntil([&] { return corn.popbool; }), kBeatFrames + 1);
    const int money = Money();
    runtime.RunSeconds(1.0);
    // Driven below zero every beat and set back to zero on the next frame, never popped again.
    EXPECT_EQ(PopCount(), 1);
    EXPECT_EQ(Money(), money);
    EXPECT_LE(ref->popcornTimer, 0.0f);
    runtime.RunSeconds(1.01);
    EXPECT_FALSE(trail);  // 2 s after the pop
    EXPECT_TRUE(ref);
    runtime.RunSeconds(0.2);
    EXPECT_FALSE(ref);  // 2.15 s after the pop; the popped body stays
    EXPECT_EQ(kernel.GetComponent<Corn>(), nullptr);
    EXPECT_EQ(PopCount(), 1);
}

// Each payout is cut to a whole number before it is added. Four pops worth 0.5 therefore pay 0,
// where their sum would give 2, and three worth 1.2 pay 3.
TEST(CornPay, EachPopPaysItsAmountTruncated) {
    struct Case {
        float income, payMultiplier, moneyMultiplier;
        int pops, money;
        bool dayThreeBoost = false;
    };
    const Case cases[] = {
        {1.5f, 1.0f, 1.0f, 2, 2},   // 1.5 + 1.5 pays 1 + 1
        {1.5f, 1.0f, 2.0f, 2, 6},   // a fever doubles every payout while it lasts
        {1.0f, 1.2f, 1.0f, 3, 3},
        {1.0f, 0.5f, 1.0f, 4, 0},
        {2.0f, 12.0f, 1.0f, 1, 24},
        {1.5f, 1.0f, 1.0f, 2, 6, true},  // so does the third day's reward while its boost lasts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.income) + " x " + std::to_string(c.payMultiplier) + " x " +
                     std::to_string(c.moneyMultiplier) + (c.dayThreeBoost ? " on the third day's boost" : ""));
        ProductionScene s;
        s.HeldRod(1.0f);
        s.income.value = c.income;
        s.gm->moneyMultiplier = c.moneyMultiplier;
        if (c.dayThreeBoost) {
            // Runs the reward's own routine instead of setting the multiplier by hand. The 60
            // second boost far outlasts the single frame before the pops, so both pay 1.5 x 2 = 3.
            DailyRewardController& rewards = GameObject::Create("Daily Rewards").AddComponent<DailyRewardController>();
            rewards.boost = WaitForSeconds(60.0f);
            rewards.boostedMultiplier = 2;
            rewards.StartRoutine(rewards.DayThreeReward());
        }
        s.runtime.RunFrames(1);
        for (int i = 0; i < c.pops; ++i) s.Kernel(0.0f, c.payMultiplier).PopCornCor();
        EXPECT_EQ(s.Money(), c.money);
        EXPECT_EQ(s.PopCount(), c.pops);
    }
}

// Neither kernel is heated at first. The one at 5.0 is already within the last five units and
// swells on its own, while the one at 5.4 stays at zero until a beat takes it below 5.
TEST_F(ProductionTest, TheKernelSwellsOnlyInTheLastFiveUnitsOfItsBudget) {
    HeldRod(1.0f);
    Corn& close = Kernel(5.0f);
    Corn& far = Kernel(5.4f);
    GameObject& closeModel = *close.popCorn1;
    GameObject& farModel = *far.popCorn1;
    runtime.RunSeconds(0.5);
    EXPECT_GT(Weight(closeModel), 20.0f);
    EXPECT_EQ(Weight(farModel), 0.0f);
    EXPECT_EQ(farModel.GetComponent<Cornblendshape>()->size, 0.0f);

    far.OnTriggerEnter(*plane);  // one beat takes it to 4.9
    // 0.2 s is 12 frames, short of the 18 frame beat, so the budget is still 5.4. The next 0.3 s
    // passes the beat.
    runtime.RunSeconds(0.2);
    EXPECT_EQ(Weight(farModel), 0.0f);
    runtime.RunSeconds(0.3);
    EXPECT_GT(Weight(farModel), 0.0f);

    // Full at 100 and stopped there.
    runtime.RunSeconds(3.0);
    EXPECT_EQ(Weight(closeModel), 100.0f);
    // The size counter halts one step past the full weight, at 101, while the model's weight stays
    // at 100.
    EXPECT_EQ(closeModel.GetComponent<Cornblendshape>()->size, 101.0f);
}

// The second spent hidden must not count: one second after the pop the weight is still about
// midway, and it is full by 2.5 seconds.
TEST_F(ProductionTest, ThePoppedModelPuffsUpAfterThePop) {
    HeldRod(1.0f);
    Corn& corn = Kernel(0.0f);
    GameObject& popped = *corn.popCorn2;
    runtime.RunFrames(1);
    runtime.RunSeconds(1.0);
    EXPECT_EQ(Weight(popped), 0.0f);  // hidden, not running
    corn.PopCornCor();
    runtime.RunSeconds(1.0);
    EXPECT_GT(Weight(popped), 30.0f);
    EXPECT_LT(Weight(popped), 70.0f);
    runtime.RunSeconds(1.5);
    EXPECT_EQ(Weight(popped), 100.0f);
    EXPECT_EQ(popped.GetComponent<Popcornblendshape>()->size, 101.0f);
}

// A rod speed of 2 gives 0.5 degrees a frame, so 60 frames turn the plate 30 degrees in the
// negative direction. The angle is measured from +z toward +x. With the rod stopped, ten more
// frames leave it unchanged.
TEST_F(ProductionTest, ThePlateTurnsAQuarterOfTheRodSpeedInDegreesPerFrame) {
    Rod& rod = HeldRod(2.0f);
    GameObject& plateObject = GameObject::Create("Plate");
    Plane& plate = plateObject.AddComponent<Plane>();
    runtime.RunFrames(60);
    EXPECT_FLOAT_EQ(plate.RotSpeedPlane, 0.5f);
    const Vec3 forward = plateObject.transform().forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z), glm::radians(-30.0f), 1e-4f);
    rod.RotSpeed = 0.0f;
    runtime.RunFrames(10);
    EXPECT_NEAR(std::atan2(plateObject.transform().forward().x, plateObject.transform().forward().z),
                glm::radians(-30.0f), 1e-4f);
}

}  // namespace
}  // namespace pw::test

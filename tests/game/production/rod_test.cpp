// The rod: touch boost, cap and floor, decay, the drive of its body, and its arms.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/input_system.h"
#include "engine/physics/cuboid_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/data_directory.h"
#include "game/foundation/save_store.h"
#include "tests/game/production/production_fixture.h"

namespace pw::test {
namespace {

// Counts the physics steps of each frame.
class StepProbe : public Component {
public:
    // Keyed by frame number. Looking up a frame that ran no step inserts a zero, so a test can
    // compare the entry with 0 directly.
    std::map<int64_t, int> steps;
    void FixedUpdate() override { ++steps[Time::frameCount()]; }
};

// Unlike the rod from HeldRod, this one stays enabled and runs its own steps. Its data and limits
// are assigned before any frame runs, so its first frame already sees them.
struct RodScene : ProductionScene {
    explicit RodScene(float defaultSpeed) {
        speed.value = defaultSpeed;
        GameObject& go = GameObject::Create("Rod");
        for (int i = 0; i < 9; ++i) GameObject::Create("Arm " + std::to_string(i), &go.transform()).SetActive(false);
        rod = &go.AddComponent<Rod>();
        rod->speedData = &speed;
        rod->legData = &legs;
        rod->maxSpeed = 3.0f;
        rod->decay = 0.31f;
        probe = &GameObject::Create("Probe").AddComponent<StepProbe>();
    }
    // The frame number is absolute, counted from the start of the scene, so the tap must be queued
    // before that frame runs.
    void TapAt(int64_t frame) { Input::System().scripted().Tap(frame, {10.0f, 10.0f}); }
    int ArmsShown() const {
        int n = 0;
        for (Transform* arm : rod->transform().children()) n += arm->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    Rod* rod = nullptr;
    StepProbe* probe = nullptr;
};

constexpr int64_t kTapFrame = 10;  // a frame that runs a physics step (checked below)

TEST(RodBoost, ATapTriplesTheRestingSpeedAndTheNextStepCapsIt) {
    struct Case {
        float defaultSpeed, afterTap, afterNextStep;
    };
    const Case cases[] = {
        {0.8f, 2.4f, 2.4f},
        {1.5f, 4.5f, 3.0f},   // uncapped until the next physics step
        {3.5f, 10.5f, 3.5f},  // a resting speed above the cap wins over it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("resting speed " + std::to_string(c.defaultSpeed));
        RodScene s(c.defaultSpeed);
        s.TapAt(kTapFrame);
        // Nine frames run here, which makes the next single frame number 10, the one with the tap.
        s.runtime.RunFrames(static_cast<int>(kTapFrame) - 1);
        EXPECT_FLOAT_EQ(s.rod->RotSpeed, c.defaultSpeed);  // lifted to the resting speed
        s.runtime.RunFrames(1);
        // A tap in a frame without a physics step gives no boost, so without this check a change
        // of timing would look like a wrong boost.
        ASSERT_GT(s.probe->steps[kTapFrame], 0);
        EXPECT_FLOAT_EQ(s.rod->RotSpeed, c.afterTap);
        s.runtime.RunFrames(1);
        EXPECT_FLOAT_EQ(s.rod->RotSpeed, c.afterNextStep);
    }
}

TEST(RodBoost, ATouchInAFrameWithoutPhysicsStepGivesNoBoost) {
    int framesWithoutStep = 0;
    // These 12 frames span 0.2 s, which holds only 10 steps of 0.02 s, so the range covers frames
    // with a step and frames without one.
    for (int64_t frame = 2; frame <= 13; ++frame) {
        SCOPED_TRACE("tap in frame " + std::to_string(frame));
        RodScene s(0.8f);
        s.TapAt(frame);
        // The extra frame would reveal a boost that arrives late. It cannot disturb the expected
        // 2.4, which is below the cap of 3 and well before the first decay at 1 s.
        s.runtime.RunFrames(static_cast<int>(frame) + 1);
        const bool stepped = s.probe->steps[frame] > 0;
        framesWithoutStep += stepped ? 0 : 1;
        EXPECT_FLOAT_EQ(s.rod->RotSpeed, stepped ? 2.4f : 0.8f);
    }
    EXPECT_GE(framesWithoutStep, 1);  // 60 frames a second, 50 steps: some frames have none
}

TEST(RodBoost, TheBoostDecaysBy031EveryHalfSecondDownToTheRestingSpeed) {
    RodScene s(0.8f);
    s.TapAt(kTapFrame);
    s.runtime.RunFrames(static_cast<int>(kTapFrame));
    ASSERT_FLOAT_EQ(s.rod->RotSpeed, 2.4f);
    // The decay runs 1 s after the first frame, then every 0.5 s.
    s.runtime.RunSeconds(1.0 - kTapFrame / 60.0 + 0.05);
    // The clock stands at about 1.05 s, just past the first decay: 2.4 - 0.31 = 2.09.
    EXPECT_NEAR(s.rod->RotSpeed, 2.4f - 0.31f, 1e-5f);
    s.runtime.RunSeconds(0.5);
    EXPECT_NEAR(s.rod->RotSpeed, 2.4f - 0.62f, 1e-5f);
    // From 1.78 the next decays give 1.47, 1.16 and 0.85. The one after would give 0.54 and is
    // held at 0.8, all well within these 3 s.
    s.runtime.RunSeconds(3.0);
    EXPECT_FLOAT_EQ(s.rod->RotSpeed, 0.8f);
}

TEST(RodDrive, TurnsItsBodyAtSpeedTimesSpeedupUnlessSwiping) {
    RodScene s(1.0f);
    GameObject& go = s.rod->gameObject();
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.set_useGravity(false);
    go.AddComponent<SphereCollider>(0.2f);
    s.rod->rb = &rb;
    s.runtime.RunFrames(2);
    s.rod->Speedup = 1.5f;
    s.runtime.RunFrames(2);
    EXPECT_NEAR(rb.angularVelocity().y, 1.5f, 0.01f);  // less the step's damping
    EXPECT_NEAR(rb.angularVelocity().x, 0.0f, 1e-6f);

    s.rod->isSwiping = true;
    // Spin left over from the first half would hide the result, so it is cleared; any rotation
    // seen afterwards would have to come from the drive.
    rb.set_angularVelocity(Vec3(0.0f));
    // The tap lies two frames ahead and three are run, so the tapped frame and one more are
    // covered. Tripling 1.0 gives exactly the cap of 3.0, so capping does not alter the result.
    s.TapAt(s.runtime.frameCount() + 2);
    s.runtime.RunFrames(3);
    EXPECT_FLOAT_EQ(s.rod->RotSpeed, 3.0f);  // still boosted while swiping
    EXPECT_NEAR(rb.angularVelocity().y, 0.0f, 1e-6f);  // but not driven
}

TEST(RodDrive, AKinematicRodTurnsByItsTransform) {
    RodScene s(1.0f);
    GameObject& go = s.rod->gameObject();
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.set_isKinematic(true);
    s.rod->rb = &rb;
    s.runtime.RunFrames(1);
    s.runtime.RunSeconds(0.5);  // 25 physics steps of 0.02 s at 1 rad/s
    // The angle about the y axis is 0 while the rod faces +z. The tolerance is far below the 0.02
    // rad of one step, so a single missing or extra step fails the test.
    const Vec3 f = go.transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z), 0.5f, 1e-3f);
    s.rod->isSwiping = true;
    s.runtime.RunSeconds(0.5);
    const Vec3 g = go.transform().forward();
    EXPECT_NEAR(std::atan2(g.x, g.z), 0.5f, 1e-3f);
}

TEST(RodArms, ShowsTheArmsWhoseIndexIsBelowTheArmsValue) {
    struct Case {
        float value;
        int shown;
    };
    // An arm shows when its index is less than the value: 2.5 shows indices 0, 1 and 2. A value of
    // 12 still shows 9, because the rod has no more arms.
    const Case cases[] = {{0.0f, 0}, {1.0f, 1}, {2.5f, 3}, {3.0f, 3}, {9.0f, 9}, {12.0f, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("arms value " + std::to_string(c.value));
        RodScene s(1.0f);
        s.legs.value = c.value;
        s.runtime.RunFrames(1);
        s.rod->OnUpgradeMade();
        EXPECT_EQ(s.ArmsShown(), c.shown);
    }
}

TEST(RodArms, ArmsAreNeverHiddenAndTheUpgradeRereadsTheSpeed) {
    RodScene s(1.0f);
    s.legs.value = 3.0f;
    s.runtime.RunFrames(1);
    s.rod->OnUpgradeMade();
    s.legs.value = 1.0f;
    s.speed.value = 1.4f;
    s.rod->OnUpgradeMade();
    // Arms 1 and 2 are no longer below the value of 1 but stay on: the update switches arms on and
    // does not switch them off.
    EXPECT_EQ(s.ArmsShown(), 3);
    EXPECT_FLOAT_EQ(s.rod->Defaultspeed, 1.4f);
}

// The sweeper passes through the standing arms; a piece resting on an arm must fall past it while
// a swipe runs, or every arm would hold the corn of its wedge back. Arms shown during the swipe
// let it pass too, and the end of the swipe makes them solid again.
TEST(RodArms, ArmsLetTheCornPassWhileASwipeRuns) {
    RodScene s(1.0f);
    GameObject& go = s.rod->gameObject();
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.set_isKinematic(true);
    s.rod->rb = &rb;
    s.rod->maxSpeed = 0.0f;  // a standing rod: the piece stays over the arm
    s.speed.value = 0.0f;
    std::vector<CuboidCollider*> arms;
    for (Transform* arm : go.transform().children()) arms.push_back(&arm->gameObject().AddComponent<CuboidCollider>(Vec3(0.2f, 0.2f, 2.0f)));
    s.legs.value = 1.0f;
    GameObject& piece = GameObject::Create("Piece");
    piece.transform().SetPosition({0.0f, 0.2f, 0.0f});
    piece.AddComponent<Rigidbody>();
    piece.AddComponent<SphereCollider>(0.08f);
    s.runtime.RunFrames(1);
    s.rod->OnUpgradeMade();
    s.runtime.RunSeconds(0.5);
    EXPECT_GT(piece.transform().position().y, 0.1f) << "held by the arm";

    s.rod->isSwiping = true;
    s.runtime.RunSeconds(0.5);
    EXPECT_LT(piece.transform().position().y, -0.5f) << "fell past the arm";
    s.legs.value = 3.0f;
    s.rod->OnUpgradeMade();
    s.runtime.RunSeconds(0.1);
    for (const CuboidCollider* arm : arms) EXPECT_FALSE(arm->enabled()) << arm->gameObject().name();

    s.rod->isSwiping = false;
    s.runtime.RunSeconds(0.1);
    for (const CuboidCollider* arm : arms) EXPECT_TRUE(arm->enabled()) << arm->gameObject().name();
}

TEST(RodStart, TheRestingSpeedComesFromTheSavedSpeedUpgrade) {
    RodScene s(0.8f);
    UpgradeData saved("SpeedUpgrade");
    saved.value = 1.3f;
    // The saved object is separate from the scene's own speed data, which still holds 0.8. They
    // share only the asset name, so 1.3 can reach the rod only through the store.
    ASSERT_TRUE(SaveAsset(DataDirectory().string(), saved));
    s.runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(s.rod->Defaultspeed, 1.3f);
    EXPECT_FLOAT_EQ(s.rod->RotSpeed, 1.3f);
    EXPECT_EQ(Rod::instance.get(), s.rod);
}

}  // namespace
}  // namespace pw::test

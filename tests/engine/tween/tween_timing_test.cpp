// When tweens take their steps and complete, at the headless 1/60 s frame.
#include "tests/engine/tween/tween_fixture.h"

namespace pw::test {
namespace {

// Tweens are checked against a count of 1/60 s frames: which frame completes them, which takes
// their first step, and what value they have in between. Within a frame the order is Update, then
// the tween step with its completion actions, then LateUpdate. StepHook puts code on either side
// of the tween step, and clears each hook before calling it, so a hook runs once.
struct TimingCase {
    float duration;
    int completionFrame;  // the first frame whose end has duration or more of game time
};

TEST_F(TweenTest, CompletesInTheFrameThatReachesItsDuration) {
    // Partial frames round up: 1.69 s is 101.4 frames, so frame 102. 0.1f is slightly above a
    // tenth, yet has to finish on frame 6, not 7. FramesUntil runs a frame before it looks, so 1
    // is the least it can return here, even for a zero duration.
    const TimingCase cases[] = {{0.25f, 15}, {0.1f, 6}, {1.69f, 102}, {0.55f, 33}, {0.01f, 1}, {0.0f, 1}};
    for (const TimingCase& c : cases) {
        tf.SetPosition(Vec3(0));
        int completions = 0;
        Tween t = MoveTo(tf, Vec3(3, 0, 0), c.duration).OnComplete([&] { ++completions; });
        const int frames = FramesUntil([&] { return completions > 0; });
        EXPECT_EQ(frames, c.completionFrame) << "duration " << c.duration;
        EXPECT_EQ(tf.position().x, 3.0f) << "the end value exactly";
        EXPECT_FALSE(t.IsActive());
        rt.RunFrames(2);
        EXPECT_EQ(completions, 1) << "the action runs once";
    }
}

struct EaseCase {
    Ease ease;
    bool setExplicitly;
};

TEST_F(TweenTest, ValuesFollowTheEasingFrameByFrame) {
    // 0.25 s is 15 frames; after frame k the progress is k / 15.
    for (const EaseCase& c : {EaseCase{Ease::OutQuad, false}, EaseCase{Ease::Linear, true}, EaseCase{Ease::InCubic, true}}) {
        tf.SetPosition(Vec3(0, 1, 0));
        Tween t = MoveTo(tf, Vec3(0, 1, 6), 0.25f);
        // The OutQuad row leaves the ease unset, which checks that it is the default.
        if (c.setExplicitly) t.SetEase(c.ease);
        for (int k = 1; k < 15; ++k) {
            rt.RunFrames(1);
            // For OutQuad at k = 3 the progress is 0.2, the eased value 1 - 0.8 * 0.8 = 0.36, and
            // z is 2.16.
            EXPECT_NEAR(tf.position().z, 6.0f * EaseValue(c.ease, static_cast<float>(k) / 15.0f), 1e-4f)
                << EaseName(c.ease) << " frame " << k;
            EXPECT_NEAR(tf.position().y, 1.0f, 1e-6f);
        }
        rt.RunFrames(1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, FirstStepIsInTheSameFrameWhenCreatedBeforeTheTweenStep) {
    auto& hook = go.AddComponent<StepHook>();
    Tween early, late;
    // Linear over 15 units in 15 frames moves one unit per step, so x counts the steps taken.
    hook.onUpdate = [&] { early = MoveXTo(tf, 15.0f, 0.25f).SetEase(Ease::Linear); };
    rt.RunFrames(1);
    EXPECT_NEAR(tf.position().x, 1.0f, 1e-4f) << "made in the per-frame step: one step already";

    // Left alive, this tween would go on writing x and spoil the check for the late one.
    early.Kill();
    tf.SetPosition(Vec3(0));
    hook.onLateUpdate = [&] { late = MoveXTo(tf, 15.0f, 0.25f).SetEase(Ease::Linear); };
    rt.RunFrames(1);
    EXPECT_EQ(tf.position().x, 0.0f) << "made in the late step: no step yet";
    EXPECT_TRUE(late.IsActive());
    rt.RunFrames(1);
    EXPECT_NEAR(tf.position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TweenMadeByACompletionActionStartsNextFrameFromTheValueThen) {
    Tween second;
    int secondDone = 0;
    MoveXTo(tf, 2.0f, 0.25f).OnComplete([&] {
        second = MoveXTo(tf, 4.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++secondDone; });
    });
    rt.RunFrames(15);
    EXPECT_EQ(tf.position().x, 2.0f);
    EXPECT_TRUE(second.IsActive());
    rt.RunFrames(1);
    EXPECT_NEAR(tf.position().x, 2.0f + 2.0f / 15.0f, 1e-4f) << "started from where the first one ended";
    // Frame 16 was the second tween's first step, so 14 more make up its 15.
    EXPECT_EQ(FramesUntil([&] { return secondDone > 0; }), 14) << "the chain ends at frame 30, 0.5 s";
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstStepNotAtCreation) {
    auto& hook = go.AddComponent<StepHook>();
    hook.onLateUpdate = [&] { MoveXTo(tf, 10.0f, 0.25f).SetEase(Ease::Linear); };
    rt.RunFrames(1);
    hook.onUpdate = [&] { tf.SetPosition(Vec3(4, 0, 0)); };
    rt.RunFrames(1);
    // The first step comes after Update moved the object to 4, giving 4.4; a start of 0 kept from
    // creation would give about 0.67.
    EXPECT_NEAR(tf.position().x, 4.0f + 6.0f / 15.0f, 1e-4f);
}

TEST_F(TweenTest, ScaledTimeStretchesTweens) {
    rt.set_timeScale(0.5f);
    bool done = false;
    ScaleTo(tf, 2.0f, 0.25f).OnComplete([&] { done = true; });
    // At half speed a frame adds 1/120 s, so 0.25 s takes 30 frames instead of 15.
    EXPECT_EQ(FramesUntil([&] { return done; }), 30);
    ExpectVec3Near(tf.localScale(), Vec3(2.0f), 0.0f);

    rt.set_timeScale(0.0f);
    Tween paused = ScaleTo(tf, 1.0f, 0.1f);
    // At normal speed this tween would be over after 6 frames.
    rt.RunFrames(50);
    EXPECT_TRUE(paused.IsActive());
    ExpectVec3Near(tf.localScale(), Vec3(2.0f), 0.0f);
}

}  // namespace
}  // namespace pw::test

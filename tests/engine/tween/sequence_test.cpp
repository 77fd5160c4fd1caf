// Sequences: tweens one after the other with no time lost between them, one completion action.
#include <stdexcept>

#include "tests/engine/tween/tween_fixture.h"

namespace pw::test {
namespace {

TEST_F(TweenTest, SequenceVisitsWaypointsOnTimeAndCompletesOnce) {
    const Vec3 a(2, 0, 0), b(2, 0, 4), c(-1, 3, 4);
    int completions = 0;
    Sequence s = NewSequence();
    s.Append(MoveTo(tf, a, 2.5f)).Append(MoveTo(tf, b, 2.5f)).Append(MoveTo(tf, c, 5.0f)).OnComplete([&] {
        ++completions;
    });
    rt.RunFrames(150);
    ExpectVec3Near(tf.position(), a, 0.0f);
    rt.RunFrames(75);
    // Half-way through the second move, out-quadratic: 3/4 of the way from a to b.
    ExpectVec3Near(tf.position(), a + 0.75f * (b - a), 1e-4f);
    rt.RunFrames(75);
    ExpectVec3Near(tf.position(), b, 0.0f);
    EXPECT_EQ(FramesUntil([&] { return completions > 0; }), 300) << "10 s after the start";
    ExpectVec3Near(tf.position(), c, 0.0f);
    EXPECT_FALSE(s.IsActive());
    rt.RunFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceCarriesLeftoverTimeIntoTheNextTween) {
    // Three steps of 0.105 s (6.3 frames each): 18.9 frames in all, so done at frame 19; a
    // sequence that dropped the leftover of each step would need 21.
    bool done = false;
    Sequence s = NewSequence();
    for (float x : {1.0f, 2.0f, 3.0f}) s.Append(MoveXTo(tf, x, 0.105f).SetEase(Ease::Linear));
    s.OnComplete([&] { done = true; });
    EXPECT_EQ(FramesUntil([&] { return done; }), 19);
    EXPECT_EQ(tf.position().x, 3.0f);
}

TEST_F(TweenTest, TweensInASequenceRunTheirOwnActionsAndEmptySequencesCompleteAtOnce) {
    std::vector<int> order;
    Sequence s = NewSequence();
    s.Append(MoveXTo(tf, 1.0f, 0.1f).OnComplete([&] { order.push_back(1); }));
    s.Append(MoveXTo(tf, 2.0f, 0.1f).OnComplete([&] { order.push_back(2); }));
    s.OnComplete([&] { order.push_back(3); });
    bool emptyDone = false;
    NewSequence().OnComplete([&] { emptyDone = true; });
    rt.RunFrames(1);
    EXPECT_TRUE(emptyDone);
    rt.RunFrames(11);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, AppendingAStartedOrTakenTweenIsAnError) {
    Tween running = MoveXTo(tf, 1.0f, 1.0f);
    rt.RunFrames(1);
    EXPECT_THROW(NewSequence().Append(running), std::logic_error);

    Tween taken = MoveXTo(tf, 1.0f, 1.0f);
    NewSequence().Append(taken);
    EXPECT_THROW(NewSequence().Append(taken), std::logic_error);

    Tween killed = MoveXTo(tf, 1.0f, 1.0f);
    killed.Kill();
    EXPECT_NO_THROW(NewSequence().Append(killed)) << "an inactive tween is ignored";
}

}  // namespace
}  // namespace pw::test

// Ending tweens early: by id, by target, by their handle, and by the target's destruction.
// None of these runs a completion action.
#include "tests/engine/tween/tween_fixture.h"

namespace pw::test {
namespace {

// Tweens start on the fixture's object and in several tests on a second one; some are ended
// mid-run or before their first frame, and the others must finish as usual. A kill goes by id, by
// target or through the handle; elsewhere Destroy or a scene load ends the tween. Where a
// completion flag has to stay false, the frames run on past the normal end, at 60 frames to the
// second, so a tween that survived would have set it.
TEST_F(TweenTest, KillByTextOrObjectIdStopsOnlyThoseTweens) {
    GameObject& other = GameObject::Create("Other");
    int completions = 0;
    const auto count = [&] { ++completions; };
    Tween a1 = MoveXTo(tf, 5.0f, 0.5f).SetId("a").OnComplete(count);
    Tween a2 = ScaleTo(other.transform(), 2.0f, 0.5f).SetId("a").OnComplete(count);
    // The id is the fixture's object while the tween moves the other one, so a kill by this id
    // must match the id and not the target.
    Tween byObject = MoveYTo(other.transform(), 5.0f, 0.5f).SetId(go).OnComplete(count);
    Tween b = MoveZTo(tf, 5.0f, 0.5f).SetId("b").OnComplete(count);
    rt.RunFrames(10);
    const float xWhenKilled = tf.position().x;

    EXPECT_EQ(tweens.Count("a"), 2);
    EXPECT_EQ(KillTweens("a"), 2);
    EXPECT_EQ(KillTweens(TweenId(go)), 1);
    EXPECT_EQ(KillTweens("a"), 0);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_FALSE(byObject.IsActive());

    // Tween b has used 10 of its 30 frames, so these 30 carry it past its end; the killed ones
    // would have ended by then too.
    rt.RunFrames(30);
    EXPECT_EQ(tf.position().x, xWhenKilled) << "a killed tween writes nothing more";
    EXPECT_EQ(tf.position().z, 5.0f);
    EXPECT_EQ(completions, 1) << "only the tween with id b completed";
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillThenRestartUnderTheSameIdDoesNotStack) {
    for (int press = 0; press < 3; ++press) {
        KillTweens("PunchId");
        // The killed punch leaves the scale wherever it was; the reset gives the new punch a rest
        // value of 1 to return to.
        tf.SetLocalScale(Vec3(1));
        PunchScale(tf, Vec3(-0.1f), 0.15f, 10, 1.0f).SetId("PunchId");
        rt.RunFrames(3);
        // A punch lasts 9 frames and the presses come 3 apart, so without the kill the count would
        // climb to 2 and then 3.
        EXPECT_EQ(tweens.Count("PunchId"), 1);
    }
    rt.RunFrames(9);
    EXPECT_EQ(tweens.Count("PunchId"), 0);
    ExpectVec3Near(tf.localScale(), Vec3(1), 0.0f);
}

TEST_F(TweenTest, KillTargetStopsItsTweensAndTheSequencesMovingIt) {
    GameObject& other = GameObject::Create("Other");
    bool sequenceDone = false, otherDone = false;
    Sequence s = NewSequence();
    s.Append(MoveXTo(other.transform(), 1.0f, 0.1f)).Append(MoveXTo(tf, 1.0f, 0.1f));
    s.OnComplete([&] { sequenceDone = true; });
    Tween mine = ScaleTo(tf, 3.0f, 0.1f);
    ScaleTo(other.transform(), 3.0f, 0.1f).OnComplete([&] { otherDone = true; });

    // The sequence counts as one and is caught although only its second step moves tf; the scale
    // tween makes 2.
    EXPECT_EQ(KillTweensOf(tf), 2);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(s.IsActive());
    rt.RunFrames(20);
    EXPECT_FALSE(sequenceDone);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(other.transform().position().x, 0.0f) << "the killed sequence never started";
    EXPECT_EQ(tf.localScale().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenQuietly) {
    GameObject& doomed = GameObject::Create("Doomed");
    bool done = false;
    Tween t = MoveXTo(doomed.transform(), 5.0f, 0.5f).OnComplete([&] { done = true; });
    rt.RunFrames(5);
    Destroy(doomed);
    rt.RunFrames(1);
    // The tween had 25 frames left when its target went, and 41 pass in all.
    rt.RunFrames(40);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsSequenceQuietly) {
    GameObject& doomed = GameObject::Create("Doomed");
    bool sequenceDone = false, firstDone = false;
    Sequence s = NewSequence();
    s.Append(MoveXTo(tf, 1.0f, 0.1f).OnComplete([&] { firstDone = true; }));
    s.Append(MoveXTo(doomed.transform(), 1.0f, 0.5f));
    s.Append(MoveYTo(tf, 1.0f, 0.1f));
    s.OnComplete([&] { sequenceDone = true; });
    // The first step ends at frame 6, so frame 10 falls inside the 30-frame step on the doomed
    // object. The whole sequence would take 42 frames.
    rt.RunFrames(10);
    EXPECT_TRUE(firstDone);
    Destroy(doomed);
    rt.RunFrames(60);
    EXPECT_FALSE(sequenceDone);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tf.position().y, 0.0f) << "the tween after the broken one never runs";
}

TEST_F(TweenTest, DestroyingATweenedComponentEndsTweensOfThatComponentOnly) {
    // A tween's target is the component it writes; the object living on does not keep it going.
    auto& hook = go.AddComponent<StepHook>();
    bool done = false;
    // The setter writes nothing, so only the loss of its target can end this tween.
    TweenTo<float>(
        hook, [](StepHook&) { return 0.0f; }, [](StepHook&, float) {}, 1.0f, 0.2f)
        .OnComplete([&] { done = true; });
    MoveXTo(tf, 1.0f, 0.2f);
    Destroy(hook);
    rt.RunFrames(20);
    EXPECT_FALSE(done);
    EXPECT_EQ(tf.position().x, 1.0f);
}

TEST_F(TweenTest, ActionsMayKillAndThrowWithoutHarmingOtherTweens) {
    Tween victim = MoveYTo(tf, 5.0f, 1.0f);
    MoveXTo(tf, 1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        throw std::runtime_error("bad action");
    });
    bool laterDone = false;
    // Due on frame 6 like the throwing tween made before it, so an exception that broke off the
    // frame would leave this flag false.
    MoveZTo(tf, 1.0f, 0.1f).OnComplete([&] { laterDone = true; });
    rt.RunFrames(6);
    EXPECT_TRUE(laterDone) << "a throwing action is logged; the frame goes on";
    // Read after the kill, so a step the victim took earlier in frame 6 does not matter.
    const float y = tf.position().y;
    rt.RunFrames(5);
    EXPECT_EQ(tf.position().y, y);
}

TEST_F(TweenTest, SceneLoadDropsTweensOfTheOldScene) {
    bool done = false;
    rt.RegisterScene(0, "Level", [&] {
        auto& box = GameObject::Create("Box");
        MoveXTo(box.transform(), 3.0f, 1.0f).OnComplete([&] { done = true; });
    });
    rt.LoadScene(0);
    rt.RunFrames(2);
    EXPECT_EQ(tweens.activeCount(), 1);
    // The builder runs again and makes a second box and tween; a leftover from the first load
    // would make the count 2.
    rt.LoadScene(0);
    rt.RunFrames(1);
    EXPECT_EQ(tweens.activeCount(), 1) << "the new scene's tween only";
    rt.RunFrames(80);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace pw::test

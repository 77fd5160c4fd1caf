// How values are blended: punches, rotations the shortest way, and the generic value types.
#include <algorithm>
#include <cmath>

#include "tests/engine/tween/tween_fixture.h"

namespace pw::test {
namespace {

struct PunchCase {
    float elasticity;
    float highest;  // bounds on the scale while punching by -0.1 from 1
    float lowest;
};

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToItsStart) {
    for (const PunchCase& c : {PunchCase{1.0f, 1.1f, 0.9f}, PunchCase{0.0f, 1.0f, 0.9f}}) {
        tf.SetLocalScale(Vec3(1.0f));
        bool done = false;
        PunchScale(tf, Vec3(-0.1f), 0.15f, 10, c.elasticity).OnComplete([&] { done = true; });
        float lo = 1.0f, hi = 1.0f;
        int frames = 0;
        while (!done && frames < 100) {
            rt.RunFrames(1);
            ++frames;
            lo = std::min(lo, tf.localScale().x);
            hi = std::max(hi, tf.localScale().x);
            EXPECT_EQ(tf.localScale().x, tf.localScale().z) << "every axis punched alike";
        }
        EXPECT_EQ(frames, 9);
        ExpectVec3Near(tf.localScale(), Vec3(1.0f), 0.0f);
        EXPECT_LT(lo, 0.97f) << "it did swing";
        EXPECT_GE(lo, c.lowest);
        EXPECT_LE(hi, c.highest + 1e-6f);
        if (c.elasticity > 0.0f) {
            EXPECT_GT(hi, 1.01f) << "and swung back past the start";
        }
    }
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    // From no rotation to a yaw of 270 degrees: the short way is -90 degrees, so half-way
    // (linear) the yaw is -45 (315), not 135.
    bool done = false;
    RotateTo(tf, Vec3(0, 270, 0), 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    rt.RunFrames(15);
    const float s = std::sqrt(0.5f);
    ExpectVec3Near(tf.forward(), Vec3(-s, 0, s), 1e-4f);
    rt.RunFrames(15);
    EXPECT_TRUE(done);
    ExpectVec3Near(tf.forward(), Vec3(-1, 0, 0), 1e-5f);
    EXPECT_NEAR(tf.eulerAngles().y, 270.0f, 1e-3f);
}

// A component with one field of each value type a tween can animate.
struct Gauge : Component {
    float level = 0.0f;
    Vec2 offset{0.0f};
    Vec4 tint{1.0f};
};

TEST_F(TweenTest, GenericTweensAnimateAnyValueOfAComponent) {
    auto& g = go.AddComponent<Gauge>();
    g.tint = Vec4(1, 1, 1, 0);
    TweenTo<float>(
        g, [](Gauge& x) { return x.level; }, [](Gauge& x, float v) { x.level = v; }, 100.0f, 0.25f)
        .SetEase(Ease::Linear);
    TweenTo<Vec2>(
        g, [](Gauge& x) { return x.offset; }, [](Gauge& x, const Vec2& v) { x.offset = v; }, Vec2(-285, 30), 0.25f)
        .SetEase(Ease::Linear);
    TweenTo<Vec4>(
        g, [](Gauge& x) { return x.tint; }, [](Gauge& x, const Vec4& v) { x.tint = v; }, Vec4(0, 1, 0, 1), 0.5f)
        .SetEase(Ease::Linear);
    rt.RunFrames(6);
    EXPECT_NEAR(g.level, 40.0f, 1e-3f);
    EXPECT_NEAR(g.offset.x, -114.0f, 1e-3f);
    EXPECT_NEAR(g.offset.y, 12.0f, 1e-3f);
    EXPECT_NEAR(g.tint.x, 0.8f, 1e-5f);
    EXPECT_NEAR(g.tint.w, 0.2f, 1e-5f);
    rt.RunFrames(30);
    EXPECT_EQ(g.level, 100.0f);
    EXPECT_EQ(g.offset, Vec2(-285, 30));
    EXPECT_EQ(g.tint, Vec4(0, 1, 0, 1));
}

TEST_F(TweenTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
    MoveXTo(tf, 6.0f, 0.25f);
    MoveYTo(tf, -3.0f, 0.5f);
    rt.RunFrames(30);
    ExpectVec3Near(tf.position(), Vec3(6, -3, 0), 0.0f);

    // World, not local: under a moved parent the world value is what reaches the end.
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition(Vec3(10, 10, 10));
    tf.SetParent(&parent.transform(), true);
    MoveZTo(tf, 2.0f, 0.1f);
    rt.RunFrames(6);
    ExpectVec3Near(tf.position(), Vec3(6, -3, 2), 1e-5f);
}

}  // namespace
}  // namespace pw::test

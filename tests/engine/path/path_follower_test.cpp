// Tracks in their objects' space and followers moving along them, frame by frame at 1/60 s.
#include "engine/path/path_follower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"

namespace pw {
namespace {

// The tests step a Runtime by whole frames and compare the kernel object's transform with
// positions worked out by hand. PathTest gives each test a new track and a follower already bound
// to it; the test then changes the track's placement, its path or the follower's fields and runs
// frames. The follower moves 5 units a second unless a test sets its speed, and distanceTravelled
// carries its progress from one frame to the next.
constexpr float kPi = 3.14159265358979f;

// 10 units along +X with the control points bunched near the start.
BezierPath UnevenLine(float offsetZ = 0.0f) {
    return BezierPath({Vec3(0, 0, offsetZ), Vec3(0.5f, 0, offsetZ), Vec3(1, 0, offsetZ), Vec3(10, 0, offsetZ)}, false);
}

// The path is closed, so twelve points make four segments: the last one ends at the first point,
// which is not listed again.
BezierPath Circle(float r) {
    const float k = 0.5522847498f * r;
    return BezierPath({Vec3(r, 0, 0), Vec3(r, 0, k), Vec3(k, 0, r), Vec3(0, 0, r), Vec3(-k, 0, r), Vec3(-r, 0, k),
                       Vec3(-r, 0, 0), Vec3(-r, 0, -k), Vec3(-k, 0, -r), Vec3(0, 0, -r), Vec3(k, 0, -r), Vec3(r, 0, -k)},
                      true);
}

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Members are built in the order they are declared. The Runtime must come first because the
// objects are created in it, and each object must come before the component added to it.
class PathTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject& trackObject = GameObject::Create("Track");
    PathComponent& track = trackObject.AddComponent<PathComponent>(UnevenLine());
    GameObject& kernel = GameObject::Create("Kernel");
    PathFollower& follower = kernel.AddComponent<PathFollower>();

    void SetUp() override { follower.path = Ref<PathComponent>(track); }
};

TEST_F(PathTest, FollowerMovesAtEvenSpeedAlongAPlacedTrack) {
    // The track object is moved and turned a quarter round Y: local +X becomes world -Z.
    trackObject.transform().SetPosition(Vec3(1, 2, 3));
    trackObject.transform().SetEulerAngles(Vec3(0, 90, 0));
    // Checking each frame, not just the last, is what proves even speed on a line whose curve
    // parameter is uneven. At frame 90 the distance is 7.5, so the kernel is at (1, 2, -4.5).
    for (int frame = 1; frame <= 90; ++frame) {
        rt.RunFrames(1);
        const float d = 5.0f * static_cast<float>(frame) / 60.0f;
        ASSERT_NEAR(follower.distanceTravelled, d, 1e-4f);
        ExpectNear(kernel.transform().position(), Vec3(1, 2, 3) + Vec3(0, 0, -d), 2e-4f);
    }
    ExpectNear(kernel.transform().forward(), Vec3(0, 0, -1), 1e-4f);
    ExpectNear(kernel.transform().up(), Vec3(0, 1, 0), 1e-4f);
}

TEST_F(PathTest, FollowerMovesAtEvenSpeedRoundACircle) {
    track.SetPath(Circle(4.0f));
    follower.endOfPath = EndOfPath::Loop;
    follower.speed = 6.0f;
    // Starting from the track's own point at distance 0 makes the first frame's step measurable
    // like the others.
    Vec3 previous = track.PointAtDistance(0.0f, EndOfPath::Loop);
    for (int frame = 1; frame <= 120; ++frame) {  // 12 units: almost half way round
        rt.RunFrames(1);
        const Vec3 p = kernel.transform().position();
        // The chord of an arc of 0.1 at radius 4 is shorter than the arc by 1e-5 only.
        EXPECT_NEAR(glm::length(p - previous), 0.1f, 2e-4f) << "frame " << frame;
        EXPECT_NEAR(glm::length(p), 4.0f, 4.0f * 3e-4f);
        previous = p;
    }
    // The angle is the travelled share of the track's measured length: 12 of about 25.13 units
    // gives about 3 radians.
    const float angle = 12.0f / track.length() * 2.0f * kPi;
    ExpectNear(kernel.transform().position(), Vec3(4 * std::cos(angle), 0, 4 * std::sin(angle)), 5e-3f);
}

struct RuleCase {
    EndOfPath rule;
    int frames;
    float x;
};

// 144 frames are 12 units: Stop holds at 10, Loop wraps to 2 and Reverse comes back to 8. 408
// frames are 34 units: Loop drops three laps and leaves 4, while Reverse drops one 20-unit round
// trip and spends the other 14 as 10 out and 4 back, giving 6.
TEST_F(PathTest, FollowerObeysTheEndOfPathRule) {
    // 12 frames are 1 unit along the 10-unit line.
    for (const RuleCase& c : {RuleCase{EndOfPath::Stop, 144, 10}, RuleCase{EndOfPath::Loop, 144, 2},
                              RuleCase{EndOfPath::Reverse, 144, 8}, RuleCase{EndOfPath::Loop, 408, 4},
                              RuleCase{EndOfPath::Reverse, 408, 6}}) {
        // The cases share one follower, so without this reset each would start where the previous
        // one ended.
        follower.distanceTravelled = 0.0f;
        follower.endOfPath = c.rule;
        rt.RunFrames(c.frames);
        EXPECT_NEAR(kernel.transform().position().x, c.x, 1e-3f) << "rule " << static_cast<int>(c.rule);
    }
}

TEST_F(PathTest, FollowerStartsFromItsDistanceOnItsFirstFrame) {
    // The kernel's own position must not matter: the first frame puts it on the track at 4 plus
    // one frame's step.
    kernel.transform().SetPosition(Vec3(50, 50, 50));
    follower.distanceTravelled = 4.0f;
    rt.RunFrames(1);
    ExpectNear(kernel.transform().position(), Vec3(4.0f + 5.0f / 60.0f, 0, 0), 1e-4f);
}

TEST_F(PathTest, PathChangeSnapsFollowersToTheNearestPointAndTellsListeners) {
    rt.RunFrames(36);  // 3 units along
    struct Watcher : Component {};
    auto& watcher = GameObject::Create("Watcher").AddComponent<Watcher>();
    auto& doomed = GameObject::Create("Doomed").AddComponent<Watcher>();
    int heard = 0, doomedHeard = 0;
    track.AddChangeListener(watcher, [&] { ++heard; });
    track.AddChangeListener(doomed, [&] { ++doomedHeard; });
    Destroy(doomed);
    // Destruction waits for the end of the frame, so this frame must run before SetPath for the
    // doomed owner to be gone.
    rt.RunFrames(1);  // 3.0833 units along

    // The new line starts 2 units further back and 1 unit aside: the follower's point on it is at 5.0833.
    const uint64_t before = track.version();
    track.SetPath(BezierPath({Vec3(-2, 0, 1), Vec3(-1, 0, 1), Vec3(0, 0, 1), Vec3(8, 0, 1)}, false));
    EXPECT_GT(track.version(), before);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(doomedHeard, 0) << "a listener whose owner died is not called";
    rt.RunFrames(1);
    // The snap to 5.0833 is followed by one normal step of 0.0833, giving 5.1667 along the new
    // line, which is x = 3.1667 because that line starts at -2.
    EXPECT_NEAR(follower.distanceTravelled, 5.0f + 2.0f * 5.0f / 60.0f, 2e-3f);
    ExpectNear(kernel.transform().position(), Vec3(3.0f + 2.0f * 5.0f / 60.0f, 0, 1), 2e-3f);

    track.RemoveChangeListeners(watcher);
    track.SetPath(UnevenLine());
    EXPECT_EQ(heard, 1);
}

TEST_F(PathTest, HandingAFollowerAnotherTrackKeepsItsDistance) {
    rt.RunFrames(12);  // 1 unit along
    auto& other = GameObject::Create("Other").AddComponent<PathComponent>(UnevenLine(5.0f));
    follower.path = Ref<PathComponent>(other);
    rt.RunFrames(12);
    // One unit on each track adds up to x = 2, and z = 5 shows that the second unit was made on
    // the new track.
    ExpectNear(kernel.transform().position(), Vec3(2, 0, 5), 1e-3f);
}

TEST_F(PathTest, CopiesKeepTheirTrackAndDestroyedTracksStopFollowers) {
    PathFollower& untracked = GameObject::Create("Loose").AddComponent<PathFollower>();
    rt.RunFrames(12);
    EXPECT_FALSE(follower.lostPath());
    GameObject& copy = Instantiate(kernel);
    EXPECT_EQ(copy.GetComponent<PathFollower>()->path, Ref<PathComponent>(track)) << "a track outside the copy stays";
    rt.RunFrames(12);
    ExpectNear(copy.transform().position(), kernel.transform().position(), 1e-5f);

    Destroy(trackObject);
    // The stopping place is recorded only after a frame in which the destruction has taken effect;
    // from then on the position must stay exactly equal.
    rt.RunFrames(1);
    const Vec3 stopped = kernel.transform().position();
    rt.RunFrames(10);
    EXPECT_EQ(kernel.transform().position(), stopped);
    // The owner of a stopped follower can tell a lost track from one never given.
    EXPECT_TRUE(follower.lostPath());
    EXPECT_TRUE(copy.GetComponent<PathFollower>()->lostPath());
    EXPECT_FALSE(untracked.lostPath());
}

TEST_F(PathTest, ClosestDistanceWorksInWorldSpace) {
    trackObject.transform().SetPosition(Vec3(0, 0, 10));
    trackObject.transform().SetEulerAngles(Vec3(0, -90, 0));  // local +X is world +Z
    // The point is 6 units past the track's origin along world +Z. Its offsets in x and y are at
    // right angles to the line, so they do not change the distance.
    EXPECT_NEAR(track.ClosestDistance(Vec3(3, 7, 16)), 6.0f, 1e-3f);
    ExpectNear(track.PointAtDistance(6.0f, EndOfPath::Stop), Vec3(0, 0, 16), 1e-4f);
}

}  // namespace
}  // namespace pw

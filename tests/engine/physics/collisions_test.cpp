// Collision-enter events: once when two solid colliders begin to touch, not again while they stay
// in touch, in creation order, to the listeners of both sides (a rigid body's object hears its
// child colliders), and never for a body that left the world in the meantime.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace pw::test {
namespace {

using Lines = std::vector<std::string>;

// Writes "<own object>+<other collider's object>" for every collision enter it hears.
class CollisionLog : public Component {
public:
    explicit CollisionLog(Lines* out, std::function<void(Collider&)> act = {}) : out_(out), act_(std::move(act)) {}
    void OnCollisionEnter(Collider& other) override {
        out_->push_back(gameObject().name() + "+" + other.gameObject().name());
        if (act_) act_(other);
    }

private:
    Lines* out_;
    std::function<void(Collider&)> act_;
};

class Collisions : public PhysicsTest {};

TEST_F(Collisions, ABodyLandingAndRestingEntersOnceOnBothSides) {
    Floor().AddComponent<CollisionLog>(&log);
    Ball("Ball", Vec3(0.0f, 1.0f, 0.0f)).AddComponent<CollisionLog>(&log);
    Steps(20);
    EXPECT_TRUE(log.empty()) << "still falling";
    Steps(230);  // lands at about 0.43 s, then rests on the floor for four seconds
    EXPECT_EQ(log, (Lines{"Floor+Ball", "Ball+Floor"}));
    EXPECT_NEAR(rt.Find("Ball")->transform().position().y, 0.1f, 0.02f) << "it rests on the floor";
}

TEST_F(Collisions, BodiesLandingInOneStepAreHeardInCreationOrder) {
    Floor();
    // Created C before A, so creation order and name order disagree.
    for (const char* name : {"C", "A", "B"}) {
        const float x = static_cast<float>(log.size());
        Ball(name, Vec3(x, 0.5f, 0.0f)).AddComponent<CollisionLog>(&log);
        log.push_back("");  // spreads them along x
    }
    log.clear();
    Steps(100);
    EXPECT_EQ(log, (Lines{"C+Floor", "A+Floor", "B+Floor"}));
}

TEST_F(Collisions, ListenersOfARigidBodyHearItsChildColliders) {
    Floor();
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<CollisionLog>(&log);
    GameObject& foot = GameObject::Create("Foot", &crate.transform());
    foot.transform().SetLocalPosition(Vec3(0.0f, -0.2f, 0.0f));
    foot.AddComponent<CuboidCollider>(Vec3(0.5f, 0.1f, 0.5f));
    Steps(150);
    EXPECT_EQ(log, (Lines{"Crate+Floor"}));
}

TEST_F(Collisions, ABodyThatLeavesTheWorldWhileTouchingEntersAgainWhenItReturns) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(0.0f, 0.1f, 0.0f));
    ball.AddComponent<CollisionLog>(&log);
    Steps(30);
    ASSERT_EQ(log, (Lines{"Ball+Floor"}));
    // Switched off and on between two steps, never lifted: its contact was forgotten with it.
    ball.GetComponent<SphereCollider>()->set_enabled(false);
    ball.GetComponent<SphereCollider>()->set_enabled(true);
    Steps(30);
    EXPECT_EQ(log, (Lines{"Ball+Floor", "Ball+Floor"}));
}

TEST_F(Collisions, BodyDestroyedInACallbackFiresNothingMore) {
    // The floor removes what hits it, the way a sink removes pieces. Destruction waits for the end
    // of the frame, so a ball still hears its own half of the event; after that it is gone and
    // nothing of its pair is heard again.
    GameObject& sink = Floor();
    sink.AddComponent<CollisionLog>(&log, [](Collider& other) { Destroy(other.gameObject()); });
    Ball("First", Vec3(-1.0f, 0.5f, 0.0f)).AddComponent<CollisionLog>(&log);
    Ball("Second", Vec3(1.0f, 0.5f, 0.0f)).AddComponent<CollisionLog>(&log);
    Steps(150);
    EXPECT_EQ(log, (Lines{"Floor+First", "First+Floor", "Floor+Second", "Second+Floor"}));
    EXPECT_EQ(rt.Find("First"), nullptr);
    EXPECT_EQ(rt.Find("Second"), nullptr);
    // A new ball on the same spot is a new pair.
    Ball("Third", Vec3(-1.0f, 0.5f, 0.0f));
    Steps(100);
    EXPECT_EQ(log, (Lines{"Floor+First", "First+Floor", "Floor+Second", "Second+Floor", "Floor+Third"}));
}

TEST_F(Collisions, TriggersAndSolidsWithoutListenersStayQuiet) {
    Floor();
    GameObject& zone = Volume("Zone", Vec3(0.0f, 0.2f, 0.0f), Vec3(2.0f, 0.4f, 2.0f));
    zone.AddComponent<CollisionLog>(&log);
    Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
    Ball("Other", Vec3(3.0f, 1.0f, 0.0f));
    Steps(150);
    EXPECT_TRUE(log.empty()) << "a trigger overlap is not a collision";
}

// Whether an object hears collisions is kept up as its components come and go: a listener added
// later, one copied with its object, and one destroyed are each taken into account.
TEST_F(Collisions, ListenersAddedCopiedAndDestroyedAreHeardOrNot) {
    Floor();
    GameObject& original = Ball("Original", Vec3(0.0f, 1.0f, 0.0f));
    original.AddComponent<CollisionLog>(&log);
    GameObject& copy = rt.Instantiate(original, Vec3(2.0f, 1.0f, 0.0f), QuatIdentity());
    Steps(100);
    EXPECT_EQ(log, (Lines{"Original+Floor", copy.name() + "+Floor"})) << "the copy hears with its own listener";

    log.clear();
    Destroy(*original.GetComponent<CollisionLog>());
    Destroy(*copy.GetComponent<CollisionLog>());
    Steps(1);
    Ball("Late", Vec3(-2.0f, 1.0f, 0.0f));
    Steps(100);
    EXPECT_TRUE(log.empty()) << "nobody listens any more";

    GameObject& later = Ball("Later", Vec3(-4.0f, 2.0f, 0.0f));
    Steps(5);  // in the world and falling
    later.AddComponent<CollisionLog>(&log);
    Steps(100);
    EXPECT_EQ(log, (Lines{"Later+Floor"})) << "a listener added to a body in the world hears its landing";
}

}  // namespace
}  // namespace pw::test

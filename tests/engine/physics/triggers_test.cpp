// Trigger-enter events: once per begin of overlap, in creation order, to both sides, robust to
// callbacks that disable, destroy or re-layer what they touch, and for volumes and bodies moved
// by their transforms.
#include <algorithm>
#include <stdexcept>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace pw::test {
namespace {

using Lines = std::vector<std::string>;

class Triggers : public PhysicsTest {};

TEST_F(Triggers, DropThroughSlabCountsEachBodyOnceOnBothSides) {
    GameObject& slab = Volume("Slab", Vec3(0.0f), Vec3(10.0f, 0.2f, 10.0f));
    slab.AddComponent<EnterLog>(&log);
    for (int i = 0; i < 4; ++i) {
        GameObject& b = Ball("B" + std::to_string(i), Vec3(1.0f * i, 1.0f + 0.3f * i, 0.0f), 0.05f);
        b.AddComponent<EnterLog>(&log);
    }
    Steps(150);  // 3 s: every ball passes the slab (it takes several steps to cross it) and falls on
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"B0+Slab", "B1+Slab", "B2+Slab", "B3+Slab", "Slab+B0", "Slab+B1", "Slab+B2", "Slab+B3"}));
    EXPECT_LT(rt.Find("B3")->transform().position().y, -1.0f) << "the slab is a trigger, not a floor";
}

TEST_F(Triggers, BodyEnteringTwoVolumesInOneStepHearsThemInCreationOrder) {
    // Created B before A, so creation order and name order disagree.
    Volume("B", Vec3(0.0f), Vec3(2.0f, 0.2f, 2.0f));
    Volume("A", Vec3(0.0f), Vec3(2.0f, 0.2f, 2.0f));
    Ball("Ball", Vec3(0.0f, 0.5f, 0.0f)).AddComponent<EnterLog>(&log);
    Steps(30);
    EXPECT_EQ(log, (Lines{"Ball+B", "Ball+A"}));
}

TEST_F(Triggers, ColliderDisabledAndReenabledInItsCallbackEntersAgain) {
    Floor();
    GameObject& zone = Volume("Zone", Vec3(0.0f, 0.1f, 0.0f), Vec3(2.0f, 0.2f, 2.0f));
    GameObject& ball = Ball("Ball", Vec3(0.0f, 0.1f, 0.0f));
    int calls = 0;
    zone.AddComponent<EnterLog>(&log, [&calls](Collider& other) {
        if (++calls > 1) return;
        other.set_enabled(false);  // leaves the world: its overlaps are forgotten
        other.set_enabled(true);
    });
    ball.AddComponent<EnterLog>(&log);
    Steps(5);
    // First step: the zone's callback takes the ball out and back in, so the ball's own half of
    // that event is stale and skipped; the next step sees a new overlap and both sides hear it.
    EXPECT_EQ(log, (Lines{"Zone+Ball", "Zone+Ball", "Ball+Zone"}));
}

TEST_F(Triggers, CallbackThatDeactivatesTheNextBodySkipsItsEvent) {
    GameObject& zone = Volume("Zone", Vec3(0.0f), Vec3(4.0f, 0.2f, 4.0f));
    Ball("First", Vec3(-1.0f, 0.2f, 0.0f)).AddComponent<EnterLog>(&log);
    GameObject& second = Ball("Second", Vec3(1.0f, 0.2f, 0.0f));
    second.AddComponent<EnterLog>(&log);
    Ref<GameObject> secondRef(&second);
    zone.AddComponent<EnterLog>(&log, [secondRef](Collider& other) {
        if (other.gameObject().name() == "First") secondRef->SetActive(false);
    });
    Steps(30);
    // Both entered in the same step; the zone (created first) hears First first and switches
    // Second off, so nobody hears of Second.
    EXPECT_EQ(log, (Lines{"Zone+First", "First+Zone"}));
}

TEST_F(Triggers, DestroyInCallbackRemovesTheBodyWithoutLaterEvents) {
    GameObject& zone = Volume("Zone", Vec3(0.0f), Vec3(4.0f, 0.2f, 4.0f));
    zone.AddComponent<EnterLog>(&log, [](Collider& other) { Destroy(other.gameObject()); });
    Ball("Ball", Vec3(0.0f, 0.5f, 0.0f));
    Steps(3);
    const int before = world().bodyCount();
    Steps(40);
    EXPECT_EQ(log, (Lines{"Zone+Ball"}));
    EXPECT_EQ(rt.Find("Ball"), nullptr);
    EXPECT_EQ(world().bodyCount(), before - 1);
    EXPECT_EQ(world().overlapCount(), 0);
}

TEST_F(Triggers, LayerChangeOfATouchingPairEndsTheOverlapAndBackBeginsIt) {
    Physics::IgnoreLayerCollision(8, 9);
    GameObject& zone = Volume("Zone", Vec3(0.0f), Vec3(2.0f, 2.0f, 2.0f));
    zone.set_layer(8);
    zone.AddComponent<EnterLog>(&log);
    GameObject& ball = Ball("Ball", Vec3(0.0f));
    ball.GetComponent<Rigidbody>()->set_useGravity(false);
    Steps(2);
    EXPECT_EQ(log, (Lines{"Zone+Ball"}));
    ball.set_layer(9);  // blocked against the zone while the two overlap
    Steps(2);
    EXPECT_EQ(world().overlapCount(), 0);
    ball.set_layer(0);
    Steps(2);
    EXPECT_EQ(log, (Lines{"Zone+Ball", "Zone+Ball"}));
}

TEST_F(Triggers, KinematicBodyMovedByItsTransformEntersAVolume) {
    GameObject& zone = Volume("Zone", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f));
    zone.AddComponent<EnterLog>(&log);
    GameObject& pusher = Ball("Pusher", Vec3(0.0f));
    pusher.GetComponent<Rigidbody>()->set_isKinematic(true);
    for (int i = 0; i < 40; ++i) {  // 0.1 a step: through the zone and out the far side
        pusher.transform().SetPosition(Vec3(0.1f * i, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_EQ(log, (Lines{"Zone+Pusher"}));
    EXPECT_EQ(pusher.transform().position(), Vec3(3.9f, 0.0f, 0.0f)) << "a kinematic body never writes its pose";
}

TEST_F(Triggers, ChildVolumeMovesWithItsParentOntoASleepingBody) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(2.0f, 0.1f, 0.0f));
    ball.AddComponent<EnterLog>(&log);
    GameObject& carrier = GameObject::Create("Carrier");
    Volume("Scoop", Vec3(0.0f, 0.1f, 0.0f), Vec3(0.5f), &carrier.transform());
    Steps(150);
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(log.empty());
    carrier.transform().SetPosition(Vec3(2.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(log, (Lines{"Ball+Scoop"}));
}

class Thrower : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("listener failed"); }
};

TEST_F(Triggers, ThrowingListenerDoesNotStopTheOthers) {
    GameObject& zone = Volume("Zone", Vec3(0.0f), Vec3(2.0f, 0.2f, 2.0f));
    zone.AddComponent<Thrower>();
    zone.AddComponent<EnterLog>(&log);
    Ball("Ball", Vec3(0.0f, 0.5f, 0.0f)).AddComponent<EnterLog>(&log);
    Steps(30);
    EXPECT_EQ(log, (Lines{"Zone+Ball", "Ball+Zone"}));
}

TEST_F(Triggers, TeleportIntoAVolumeIsAnEnter) {
    Volume("Zone", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f)).AddComponent<EnterLog>(&log);
    GameObject& ball = Ball("Ball", Vec3(0.0f));
    ball.GetComponent<Rigidbody>()->set_useGravity(false);
    Steps(5);
    ball.GetComponent<Rigidbody>()->set_position(Vec3(5.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(log, (Lines{"Zone+Ball"}));
}

TEST_F(Triggers, TriggerOnARigidBodyReportsToTheBodyObject) {
    // A dynamic body with a trigger child: the child's object and the body's object both hear it,
    // and the trigger ignores the body's own collider.
    GameObject& cart = Ball("Cart", Vec3(0.0f, 2.0f, 0.0f), 0.2f);
    cart.AddComponent<EnterLog>(&log);
    Volume("Sensor", Vec3(0.0f, 1.7f, 0.0f), Vec3(0.3f), &cart.transform()).AddComponent<EnterLog>(&log);
    GameObject& post = GameObject::Create("Post");
    post.transform().SetPosition(Vec3(0.0f, 0.5f, 0.0f));
    post.AddComponent<CuboidCollider>(Vec3(0.2f, 0.2f, 0.2f));
    Steps(40);
    EXPECT_EQ(log, (Lines{"Sensor+Post", "Cart+Post"}));
}

}  // namespace
}  // namespace pw::test

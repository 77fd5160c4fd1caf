// Rigid bodies: the force modes against the analytic velocity change, teleports through the
// transform, re-parenting, riding a moved parent, and switching between dynamic and kinematic.
#include "tests/engine/physics/physics_fixture.h"

namespace pw::test {
namespace {

// Bodies are stepped in a small runtime and their poses and velocities compared with values worked
// out by hand. Each step lasts 0.02 s, so step counts stand for time: 50 steps are one second.
// Builders create objects in the current runtime, which is the fixture's rt for the TEST_F cases
// and a fresh local one for each row of the force table. A change made through a transform or a
// Rigidbody is checked after the next step, so most tests follow the order build, step, change,
// step, compare.
class Bodies : public PhysicsTest {};

// A free body (no gravity, no damping) of mass 2 and radius 0.5.
Rigidbody& FreeBody() {
    GameObject& go = GameObject::Create("Free");
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.set_mass(2.0f);
    rb.set_useGravity(false);
    // Damping would shave the spin at each step, and the torque test allows an error of only 1e-4.
    rb.set_angularDamping(0.0f);
    // Mass 2 and radius 0.5 are repeated in the torque test's inertia, so change them together.
    go.AddComponent<SphereCollider>(0.5f);
    return rb;
}

struct ForceCase {
    ForceMode mode;
    bool beforeJoining;  // pushed while the body is not in the world yet
    float expected;      // velocity along x after one step of 0.02 s, for 4 units on mass 2
};

TEST(ForceModes, ChangeVelocityAsTheirDefinitionsSay) {
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step time: 4
    // units give 0.04, 0.08, 2 and 4 m/s.
    const ForceCase cases[] = {
        {ForceMode::Force, false, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, false, 4.0f * 0.02f},
        {ForceMode::Impulse, false, 4.0f / 2.0f},
        {ForceMode::VelocityChange, false, 4.0f},
        {ForceMode::Force, true, 4.0f / 2.0f * 0.02f},
        {ForceMode::Impulse, true, 4.0f / 2.0f},
    };
    for (const ForceCase& c : cases) {
        StepRuntime local;
        Rigidbody& rb = FreeBody();
        // This frame lets the body join the world; without it the push comes first and must be
        // kept until the body joins.
        if (!c.beforeJoining) local.RunFrames(1);
        rb.AddForce(Vec3(4.0f, 0.0f, 0.0f), c.mode);
        local.RunFrames(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode) << " " << c.beforeJoining;
        local.RunFrames(1);  // a force lasts one step
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode) << " " << c.beforeJoining;
    }
}

TEST_F(Bodies, TorqueImpulseAndAngularVelocityChange) {
    Rigidbody& rb = FreeBody();
    Steps(1);
    // This gives 0.2, so the impulse of 0.2 spins the ball at 1 rad/s; the velocity change ignores
    // inertia and brings it to 2.
    const float inertia = 0.4f * 2.0f * 0.5f * 0.5f;  // solid sphere
    rb.AddTorque(Vec3(0.0f, 0.2f, 0.0f), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 0.2f / inertia, 1e-4f);
    rb.AddTorque(Vec3(0.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 0.2f / inertia + 1.0f, 1e-4f);
}

TEST_F(Bodies, GravityIsOnByDefaultAndFollowsTheWorldSetting) {
    GameObject& ball = Ball("Ball", Vec3(0.0f, 10.0f, 0.0f));
    Steps(10);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.2f, 1e-3f);
    // The ball must then coast at the speed it has, so linear damping by default would fail this
    // test too.
    world().set_gravity(Vec3(0.0f));
    const float vy = ball.GetComponent<Rigidbody>()->velocity().y;
    Steps(10);
    EXPECT_FLOAT_EQ(ball.GetComponent<Rigidbody>()->velocity().y, vy);
}

TEST_F(Bodies, SettingTheTransformOrPositionTeleportsADynamicBody) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(0.0f, 0.1f, 0.0f));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    Steps(150);
    // Waking is only proved below if the ball really slept first, hence the assert.
    ASSERT_TRUE(rb.IsSleeping());
    ball.transform().SetPosition(Vec3(5.0f, 2.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-5f);
    // One step of gravity drops it by about 9.81 * 0.02 * 0.02 = 0.004, well inside the tolerance.
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 0.01f) << "it falls from where it was put";
    EXPECT_LT(rb.velocity().y, 0.0f) << "and it was woken";
    rb.set_position(Vec3(-3.0f, 1.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
}

TEST_F(Bodies, ReparentingKeepsWorldPoseAndMotion) {
    GameObject& holder = GameObject::Create("Holder");
    holder.transform().SetPosition(Vec3(3.0f, 1.0f, 0.0f));
    // The turn and offset make local and world poses differ, so a mix-up of the two would show
    // after the re-parenting.
    holder.transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    GameObject& ball = Ball("Ball", Vec3(0.0f, 5.0f, 0.0f));
    Steps(10);
    const Vec3 before = ball.transform().position();
    const Vec3 v = ball.GetComponent<Rigidbody>()->velocity();
    ball.transform().SetParent(&holder.transform(), true);
    Steps(1);
    // Gravity during the step adds about 0.004 to this straight-line estimate, which the 0.01
    // allows for.
    EXPECT_NEAR(glm::distance(ball.transform().position(), before + v * 0.02f), 0.0f, 0.01f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, v.y - 9.81f * 0.02f, 1e-3f);
}

TEST_F(Bodies, ChildBodyOfAMovedParentMovesWithIt) {
    // Collected corn is parented to a box that content moves about.
    GameObject& box = GameObject::Create("Box");
    GameObject& bottom = GameObject::Create("Bottom", &box.transform());
    // The slab's top lies at the box's origin, so corn of radius 0.1 rests at y = 0.1.
    bottom.transform().SetLocalPosition(Vec3(0.0f, -0.05f, 0.0f));
    bottom.AddComponent<CuboidCollider>(Vec3(1.0f, 0.1f, 1.0f));
    GameObject& corn = Ball("Corn", Vec3(0.2f, 0.1f, 0.0f));
    corn.transform().SetParent(&box.transform(), true);
    Steps(50);
    ASSERT_NEAR(corn.transform().position().y, 0.1f, 0.01f);
    // The box has no Rigidbody and jumps 0.1 a step; it ends at 2.0, which puts the corn at 2.0 +
    // 0.2 = 2.2.
    for (int i = 1; i <= 20; ++i) {
        box.transform().SetPosition(Vec3(0.1f * i, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(corn.transform().localPosition().x, 0.2f, 0.005f) << "it does not slide in the box";
    EXPECT_NEAR(corn.transform().position().x, 2.2f, 0.005f);
    EXPECT_NEAR(corn.transform().position().y, 0.1f, 0.01f);
}

// The write-back inverts each parent once per step for the bodies under it. Bodies under more
// parents than it keeps notes of, each parent posed differently, still fall exactly as they do
// with no parent at all.
TEST(WriteBack, BodiesUnderManyParentsFallAsTheyDoUnparented) {
    constexpr int kParents = 11;
    auto run = [](bool parented) {
        StepRuntime rt;
        Floor();
        std::vector<Ref<GameObject>> balls;
        for (int i = 0; i < 2 * kParents; ++i)
            balls.emplace_back(&Ball("Ball", Vec3(0.5f * static_cast<float>(i) - 5.0f, 1.0f + 0.1f * static_cast<float>(i % 5), 0.0f)));
        if (parented) {
            for (int p = 0; p < kParents; ++p) {
                GameObject& holder = GameObject::Create("Holder");
                holder.transform().SetPosition(Vec3(static_cast<float>(p), 2.0f, -static_cast<float>(p)));
                holder.transform().SetEulerAngles(Vec3(0.0f, 30.0f * static_cast<float>(p), 10.0f));
                holder.transform().SetLocalScale(Vec3(1.0f + 0.1f * static_cast<float>(p)));
                // Interleaved, so that consecutive bodies have different parents.
                balls[static_cast<size_t>(p)]->transform().SetParent(&holder.transform(), true);
                balls[static_cast<size_t>(p + kParents)]->transform().SetParent(&holder.transform(), true);
            }
        }
        rt.RunFrames(40);
        std::vector<Vec3> at;
        for (const auto& b : balls) at.push_back(b->transform().position());
        return at;
    };
    const std::vector<Vec3> free = run(false), held = run(true);
    ASSERT_EQ(free.size(), held.size());
    for (size_t i = 0; i < free.size(); ++i) {
        EXPECT_LT(free[i].y, 0.9f) << "ball " << i << " fell";
        EXPECT_NEAR(glm::distance(free[i], held[i]), 0.0f, 1e-3f) << "ball " << i;
    }
}

// A parent that is itself a body moves in the middle of the write-back. A body under it that is
// written after it is placed under its new pose, not under the pose it had when a body written
// before it looked.
TEST_F(Bodies, ABodyWrittenAfterItsMovingParentStaysWherePhysicsHasIt) {
    auto still = [](const char* name, const Vec3& at) -> GameObject& {
        GameObject& go = Ball(name, at);
        go.GetComponent<Rigidbody>()->set_useGravity(false);
        return go;
    };
    GameObject& early = still("Early", Vec3(0.0f, 5.0f, 0.0f));  // joins before the carrier
    GameObject& carrier = still("Carrier", Vec3(0.0f, 3.0f, 0.0f));
    carrier.GetComponent<Rigidbody>()->set_velocity(Vec3(1.0f, 0.0f, 0.0f));
    carrier.GetComponent<Rigidbody>()->set_linearDamping(0.0f);
    GameObject& late = still("Late", Vec3(2.0f, 3.0f, 0.0f));
    early.transform().SetParent(&carrier.transform(), true);
    late.transform().SetParent(&carrier.transform(), true);
    Steps(10);
    EXPECT_NEAR(carrier.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(late.transform().position(), Vec3(2.0f, 3.0f, 0.0f)), 0.0f, 1e-4f)
        << "at rest in the world while its parent moves";
}

TEST_F(Bodies, KinematicCarrierCarriesItsChildrenThroughContacts) {
    GameObject& box = GameObject::Create("Box");
    box.AddComponent<Rigidbody>().set_isKinematic(true);
    box.AddComponent<CuboidCollider>(Vec3(1.0f, 0.1f, 1.0f)).set_center(Vec3(0.0f, -0.05f, 0.0f));
    for (float x : {-0.55f, 0.55f}) {
        GameObject& wall = GameObject::Create("Wall", &box.transform());
        // The inner wall faces are at -0.5 and 0.5, so a ball of radius 0.1 can reach 0.4 either
        // way; the 0.45 below leaves some slack.
        wall.transform().SetLocalPosition(Vec3(x, 0.2f, 0.0f));
        wall.AddComponent<CuboidCollider>(Vec3(0.1f, 0.4f, 1.0f));
    }
    GameObject& corn = Ball("Corn", Vec3(0.0f, 0.1f, 0.0f));
    corn.transform().SetParent(&box.transform(), true);
    Steps(20);
    for (int i = 1; i <= 100; ++i) {  // 0.5 m/s
        box.transform().SetPosition(Vec3(0.01f * i, 0.0f, 0.0f));
        Steps(1);
    }
    Steps(50);
    EXPECT_NEAR(corn.transform().position().y, 0.1f, 0.01f);
    EXPECT_LT(std::abs(corn.transform().localPosition().x), 0.45f) << "still between the walls";
    // The box stops at 1.0, and 1.0 - 0.45 = 0.55 is the furthest back the corn may lag.
    EXPECT_GT(corn.transform().position().x, 0.55f);
}

TEST_F(Bodies, InstantiatedCopyIsABodyOfItsOwn) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(0.0f, 0.1f, 0.0f));
    Steps(5);
    GameObject& copy = rt.Instantiate(ball, Vec3(2.0f, 1.0f, 0.0f), QuatIdentity());
    // Counted before the copy's first step, when it has not joined the world yet; hence one more
    // afterwards.
    const int before = world().bodyCount();
    Steps(100);
    EXPECT_EQ(world().bodyCount(), before + 1);
    EXPECT_NEAR(copy.transform().position().y, 0.1f, 0.01f);
    EXPECT_NEAR(copy.transform().position().x, 2.0f, 0.01f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 0.01f);
}

TEST_F(Bodies, KinematicSwitchAtRunTime) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(0.0f, 2.0f, 0.0f));
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();
    rb.set_isKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 2.0f) << "a kinematic body stays where its transform is";
    rb.set_isKinematic(false);
    // Falling 1.9 m takes about 0.62 s, so these 2 s leave time to land and settle.
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);
}

TEST_F(Bodies, KinematicPusherMovesDynamicBodies) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(1.0f, 0.1f, 0.0f));
    GameObject& pusher = GameObject::Create("Pusher");
    pusher.AddComponent<Rigidbody>().set_isKinematic(true);
    pusher.AddComponent<CuboidCollider>(Vec3(0.2f, 0.4f, 2.0f));
    pusher.transform().SetPosition(Vec3(0.0f, 0.2f, 0.0f));
    for (int i = 1; i <= 50; ++i) {
        pusher.transform().SetPosition(Vec3(0.04f * i, 0.2f, 0.0f));
        Steps(1);
    }
    // The pusher stops at 2.0; half its width and the ball's radius add 0.1 each, so a ball still
    // touching it is at 2.2.
    EXPECT_GT(ball.transform().position().x, 2.0f + 0.1f + 0.1f - 0.01f);
}

TEST_F(Bodies, AFastBallMeetsTheBallsItsPathReachesAndNoOther) {
    // A ball at 30 m/s moves 0.6 m a step, three times its size: only the swept test sees what
    // lies in between. The swept test skips balls its path cannot reach; one a hair inside the
    // reach must still be hit, one outside it never is.
    world().set_gravity(Vec3(0.0f));
    constexpr float kRadius = 0.085f;  // a kernel
    struct Case {
        const char* name;
        float sideways;  // of the resting ball from the fast ball's line
        bool hit;
    } cases[] = {
        {"in its line", 0.0f, true},
        {"grazed, well inside the two radii", 0.12f, true},
        {"grazed, just inside the swept reach", 0.155f, true},
        {"beside it, out of reach", 0.3f, false},
    };
    for (const Case& c : cases) {
        GameObject& fast = Ball("Fast", Vec3(0.0f, 0.0f, 0.0f), kRadius, 0.01f);
        GameObject& rest = Ball("Resting", Vec3(0.3f, 0.0f, c.sideways), kRadius, 0.01f);
        fast.GetComponent<Rigidbody>()->set_velocity(Vec3(30.0f, 0.0f, 0.0f));
        Steps(3);
        const Vec3 v = rest.GetComponent<Rigidbody>()->velocity();
        if (c.hit)
            EXPECT_GT(glm::length(v), 1.0f) << c.name;
        else
            EXPECT_EQ(glm::length(v), 0.0f) << c.name;
        Destroy(fast);
        Destroy(rest);
        Steps(1);
    }
}

TEST_F(Bodies, AFastBallMeetsAThinWallWithinTheStepThatWouldCarryItThrough) {
    // At 30 m/s a kernel moves 0.6 m a step, and a wall 0.04 thick lies between where it starts
    // and where the step would put it: only the swept tests see the wall. The contact they
    // predict ahead on the path is what the solver answers within that same step (clamping the
    // motion alone would leave the ball at the wall, still at full speed), whether the wall is a
    // lone collider, a part of a kinematic body, or the ball meets it slanting.
    world().set_gravity(Vec3(0.0f));
    constexpr float kRadius = 0.085f;
    struct Case {
        const char* name;
        bool kinematic;
        Vec3 velocity;
    } cases[] = {
        {"a lone wall, head on", false, {30.0f, 0.0f, 0.0f}},
        {"a lone wall, slanting", false, {25.0f, 0.0f, 12.0f}},
        {"a kinematic body's wall", true, {30.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(Vec3(0.3f, 0.0f, 0.0f));
        if (c.kinematic) {
            wall.AddComponent<Rigidbody>().set_isKinematic(true);
            GameObject& part = GameObject::Create("Part", &wall.transform());
            part.AddComponent<CuboidCollider>(Vec3(0.04f, 2.0f, 2.0f));
            GameObject& other = GameObject::Create("Other part", &wall.transform());
            other.transform().SetLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
            other.AddComponent<CuboidCollider>(Vec3(0.5f, 0.5f, 0.5f));
        } else {
            wall.AddComponent<CuboidCollider>(Vec3(0.04f, 2.0f, 2.0f));
        }
        GameObject& fast = Ball("Fast", Vec3(0.0f), kRadius, 0.01f);
        Steps(1);
        fast.GetComponent<Rigidbody>()->set_velocity(c.velocity);
        Steps(1);
        EXPECT_LT(fast.transform().position().x, 0.3f) << c.name;
        EXPECT_LT(fast.GetComponent<Rigidbody>()->velocity().x, 0.5f * c.velocity.x) << c.name;
        Destroy(fast);
        Destroy(wall);
        Steps(1);
    }
}

}  // namespace
}  // namespace pw::test

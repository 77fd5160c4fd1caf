// Collider shapes as built for Bullet: a ball dropped on each kind of static shape comes to rest
// on its top (size, axis, centre offset and object scale all count), and the solid colliders of
// one rigid body move as one compound body that reports which part touched a trigger. A kinematic
// body of several colliders is made of one part per collider: each holds what its collider holds,
// moves with the body, has the body's layer and friction, and the body's velocity is its origin's.
#include <memory>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace pw::test {
namespace {

// Shapes are checked by what a falling ball does, so a wrong size, axis or offset shows up as a
// wrong resting height. The ColliderShapes tests create their own StepRuntime, while the Compound
// tests use the runtime and log of the PhysicsTest fixture. Objects are created and given
// colliders first, then steps are run, and only then are transforms read. Quad supplies the flat
// mesh for the mesh case, with both triangles wound so that their normals point to +Y, towards the
// ball.
std::shared_ptr<MeshData> Quad(float half) {
    auto m = std::make_shared<MeshData>();
    m->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> build;  // adds the collider to an object at the origin
    float top;                               // world height of the shape's top under the ball
};

// The expected tops follow from the sizes. A cuboid 0.4 high reaches 0.2, and a centre at -1
// lowers that to -0.8. The upright capsule of height 2 reaches 1.0, so its height includes the
// round caps; lying along z, only its radius of 0.3 counts.
TEST(ColliderShapes, BallComesToRestOnTopOfEachShape) {
    const float r = 0.1f;
    const ShapeCase cases[] = {
        {"cuboid", [](GameObject& g) { g.AddComponent<CuboidCollider>(Vec3(2.0f, 0.4f, 2.0f)); }, 0.2f},
        {"cuboid with centre", [](GameObject& g) { g.AddComponent<CuboidCollider>(Vec3(2.0f, 0.4f, 2.0f)).set_center(Vec3(0.0f, -1.0f, 0.0f)); }, -0.8f},
        {"scaled cuboid",
         [](GameObject& g) {
             // Object scale applies to the centre offset as well as the size: (0.5 + 0.2) * 2 =
             // 1.4.
             g.transform().SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
             g.AddComponent<CuboidCollider>(Vec3(2.0f, 0.4f, 2.0f)).set_center(Vec3(0.0f, 0.5f, 0.0f));
         },
         1.4f},
        {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>(0.5f); }, 0.5f},
        {"upright cylinder", [](GameObject& g) { g.AddComponent<CylinderCollider>(1.0f, 0.6f); }, 0.3f},
        {"cylinder along x", [](GameObject& g) { g.AddComponent<CylinderCollider>(0.25f, 2.0f, 0); }, 0.25f},
        {"capsule along z", [](GameObject& g) { g.AddComponent<CapsuleCollider>(0.3f, 2.0f, 2); }, 0.3f},
        {"upright capsule", [](GameObject& g) { g.AddComponent<CapsuleCollider>(0.3f, 2.0f, 1); }, 1.0f},
        {"hull",
         [](GameObject& g) {
             g.AddComponent<ConvexHullCollider>(std::vector<Vec3>{
                 {-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 0.5f, -1}, {1, 0.5f, -1}, {1, 0.5f, 1}, {-1, 0.5f, 1}});
         },
         0.5f},
        {"mesh", [](GameObject& g) { g.AddComponent<MeshCollider>(Quad(2.0f)); }, 0.0f},
    };
    for (const ShapeCase& c : cases) {
        // A new runtime for each case keeps the previous shape and ball out of the way, and it
        // must exist before build creates objects.
        StepRuntime rt;
        c.build(GameObject::Create("Shape"));
        GameObject& ball = Ball("Ball", Vec3(0.0f, 2.5f, 0.0f), r);
        rt.RunFrames(150);
        // The transform is the ball's centre, which rests one radius above the top, for example at
        // 1.1 on the upright capsule.
        EXPECT_NEAR(ball.transform().position().y, c.top + r, 0.015f) << c.name;
        EXPECT_NEAR(ball.transform().position().x, 0.0f, 0.01f) << c.name;
    }
}

TEST(ColliderShapes, ChangingASizeRebuildsTheBody) {
    StepRuntime rt;
    auto& floor = GameObject::Create("Floor").AddComponent<CuboidCollider>(Vec3(4.0f, 0.2f, 4.0f));
    GameObject& ball = Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
    rt.RunFrames(100);
    ASSERT_NEAR(ball.transform().position().y, 0.2f, 0.01f);
    // The top goes from 0.1 to 0.5 while the ball's centre is at 0.2, so the ball starts inside
    // the new cuboid and has to be pushed up to 0.6.
    floor.set_size(Vec3(4.0f, 1.0f, 4.0f));  // the top rises under the resting ball
    rt.RunFrames(100);
    EXPECT_NEAR(ball.transform().position().y, 0.6f, 0.01f);
}

class Compound : public PhysicsTest {};

TEST_F(Compound, CollidersOnChildrenMoveAsOneBody) {
    Floor();
    GameObject& bell = GameObject::Create("Bell");
    bell.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    bell.AddComponent<Rigidbody>();
    // The ends have colliders but no Rigidbody of their own; the one on their parent is what joins
    // them into a single body.
    for (float x : {-0.5f, 0.5f}) {
        GameObject& end = GameObject::Create(x < 0 ? "Left" : "Right", &bell.transform());
        end.transform().SetLocalPosition(Vec3(x, 0.0f, 0.0f));
        end.AddComponent<SphereCollider>(0.1f);
    }
    // The gate lies in the path of the right end only, so the single log line must name that child
    // and not Bell.
    GameObject& gate = Volume("Gate", Vec3(0.5f, 0.5f, 0.0f), Vec3(0.3f, 0.1f, 0.3f));
    gate.AddComponent<EnterLog>(&log);
    Steps(100);
    EXPECT_NEAR(bell.transform().position().y, 0.1f, 0.01f) << "it rests on both ends";
    EXPECT_EQ(world().bodyCount(), 3) << "floor, gate and one body for the two ends";
    EXPECT_EQ(log, (std::vector<std::string>{"Gate+Right"}));
}

TEST_F(Compound, DisablingTheRigidBodyLeavesItsCollidersStatic) {
    GameObject& ball = Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
    Steps(5);
    // There is no floor here, so only the switch to static can stop this ball. Its height is read
    // after the switch and must then stay the same.
    ball.GetComponent<Rigidbody>()->set_enabled(false);
    const float y = ball.transform().position().y;
    Ball("Other", Vec3(0.0f, 2.0f, 0.0f));
    Steps(100);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y);
    // Both balls have radius 0.1, so resting centre above centre puts them 0.2 apart.
    EXPECT_NEAR(rt.Find("Other")->transform().position().y, y + 0.2f, 0.01f) << "it landed on the static ball";
}

// A kinematic wall at the origin: two box segments on child objects at x = -1 and x = +1.
GameObject& Wall() {
    GameObject& wall = GameObject::Create("Wall");
    wall.AddComponent<Rigidbody>().set_isKinematic(true);
    for (float x : {-1.0f, 1.0f}) {
        GameObject& seg = GameObject::Create(x < 0 ? "West" : "East", &wall.transform());
        seg.transform().SetLocalPosition(Vec3(x, 0.0f, 0.0f));
        seg.AddComponent<CuboidCollider>(Vec3(0.8f, 0.2f, 0.8f));
    }
    return wall;
}

TEST_F(Compound, PartsOfAKinematicBodyHoldWhatTheirCollidersHoldAndMoveWithIt) {
    GameObject& wall = Wall();
    GameObject& west = Ball("On West", Vec3(-1.0f, 1.0f, 0.0f));
    GameObject& east = Ball("On East", Vec3(1.0f, 1.0f, 0.0f));
    GameObject& between = Ball("Between", Vec3(0.0f, 1.0f, 0.0f));
    Steps(100);
    EXPECT_NEAR(west.transform().position().y, 0.2f, 0.01f) << "it rests on the west segment";
    EXPECT_NEAR(east.transform().position().y, 0.2f, 0.01f) << "it rests on the east segment";
    EXPECT_LT(between.transform().position().y, -1.0f) << "nothing holds it in the gap";
    // The whole body moves: both parts go with it and carry their balls down.
    wall.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    Steps(100);
    EXPECT_NEAR(west.transform().position().y, -0.3f, 0.01f);
    EXPECT_NEAR(east.transform().position().y, -0.3f, 0.01f);
}

TEST_F(Compound, PartsOfAKinematicBodyHaveItsLayerAndFriction) {
    GameObject& wall = Wall();
    Rigidbody& rb = *wall.GetComponent<Rigidbody>();
    // A ball sliding across the west segment: without friction it keeps its speed.
    rb.set_friction(0.0f);
    GameObject& slider = Ball("Slider", Vec3(-1.3f, 0.3f, 0.0f));
    slider.GetComponent<Rigidbody>()->set_friction(0.0f);
    slider.GetComponent<Rigidbody>()->set_velocity(Vec3(0.5f, 0.0f, 0.0f));
    Steps(20);
    EXPECT_NEAR(slider.GetComponent<Rigidbody>()->velocity().x, 0.5f, 0.02f) << "the segments took the body's friction";
    // The layer is the rigid body's object's: put there, both segments stop holding what the
    // matrix says they ignore.
    Physics::IgnoreLayerCollision(0, 7);
    wall.set_layer(7);
    Steps(100);
    EXPECT_LT(slider.GetComponent<Rigidbody>()->transform().position().y, -1.0f);
}

TEST_F(Compound, AKinematicBodyOfPartsReportsItsOwnVelocity) {
    GameObject& wall = Wall();
    Steps(2);
    // Turning about its own origin at 1 rad/s: the origin stays, the segments at 1 m move at 1 m/s.
    for (int i = 1; i <= 10; ++i) {
        wall.transform().SetRotation(glm::angleAxis(0.02f * static_cast<float>(i), Vec3(0.0f, 1.0f, 0.0f)));
        Steps(1);
    }
    const Rigidbody& rb = *wall.GetComponent<Rigidbody>();
    // A segment's own speed would read 1 m/s; a part posed at its segment would also carry the
    // chord's bend, omega^2 r dt / 2, into every contact.
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace pw::test

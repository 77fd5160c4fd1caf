// The layer collision matrix: pairs of layers that collide or pass through each other, and a
// layer change of a body already resting on another.
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace pw::test {
namespace {

class Layers : public PhysicsTest {};

struct LayerCase {
    int floorLayer, ballLayer;
    int ignoreA, ignoreB;  // the one pair switched off (-1: none)
    bool rests;
};

TEST(LayerMatrix, DecidesWhetherABallRestsOnTheFloor) {
    const LayerCase cases[] = {
        {0, 0, -1, -1, true},  // everything collides by default
        {0, 8, 0, 8, false},   // the blocked pair
        {0, 8, 8, 0, false},   // the matrix is symmetric
        {3, 3, 3, 3, false},   // a layer against itself
        {8, 9, 8, 8, true},    // another row blocked: this pair still collides
        {31, 0, 30, 31, true},
    };
    for (const LayerCase& c : cases) {
        StepRuntime local;  // the matrix is a setting of the runtime's world
        if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.ballLayer, c.floorLayer), !c.rests);
        Floor().set_layer(c.floorLayer);
        Ball("Ball", Vec3(0.0f, 1.0f, 0.0f)).set_layer(c.ballLayer);
        local.RunFrames(60);
        const float y = local.Find("Ball")->transform().position().y;
        if (c.rests)
            EXPECT_NEAR(y, 0.1f, 0.01f) << c.floorLayer << " vs " << c.ballLayer;
        else
            EXPECT_LT(y, -1.0f) << c.floorLayer << " vs " << c.ballLayer;
    }
}

TEST_F(Layers, RestingBodyMovedToAnIgnoredLayerFallsThroughAtOnce) {
    Physics::IgnoreLayerCollision(0, 5);
    Floor();
    GameObject& ball = Ball("Ball", Vec3(0.0f, 0.1f, 0.0f));
    Steps(150);
    ASSERT_NEAR(ball.transform().position().y, 0.1f, 0.01f);
    ball.set_layer(5);  // the contact already exists and the body may be asleep
    Steps(10);
    EXPECT_LT(ball.transform().position().y, -0.1f);
}

TEST_F(Layers, MatrixEditTakesEffectForPairsAlreadyTouching) {
    Floor();
    GameObject& ball = Ball("Ball", Vec3(0.0f, 0.1f, 0.0f));
    ball.set_layer(4);
    Steps(20);
    Physics::IgnoreLayerCollision(0, 4);
    Steps(10);
    EXPECT_LT(ball.transform().position().y, -0.1f);
}

}  // namespace
}  // namespace pw::test

// The hot-plate scenario end to end: nothing passes through the plate or the walls at the rod's
// top speed, two identical runs end bit for bit alike, and a scene reload leaves no bodies of the
// old scene behind.
#include <cstring>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/plate_scenario.h"

namespace pw::test {
namespace {

using scenarios::Plate;

uint64_t PoseHash(const scenarios::PlateScene& scene) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the bits of every position
    for (const Ref<GameObject>& s : scene.spheres) {
        const Vec3 p = s->transform().position();
        uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

TEST(Plate, NoSphereLeavesThePlateAtTheRodsTopSpeed) {
    StepRuntime rt;
    scenarios::PlateScene scene = scenarios::BuildPlateScene(150, 3.0f);
    float lowest = 1e9f, widest = 0.0f;
    for (int second = 0; second < 60; ++second) {
        for (int i = 0; i < 50; ++i) {
            rt.RunFrames(1);
            for (const Ref<GameObject>& s : scene.spheres) {
                const Vec3 p = s->transform().position();
                lowest = std::min(lowest, p.y);
                widest = std::max(widest, std::sqrt(p.x * p.x + p.z * p.z));
            }
        }
    }
    // Resting on the plate puts a centre at the radius (a little less while pressed); a centre
    // past the middle of the wall ring went through it.
    EXPECT_GT(lowest, Plate::kSphereRadius * 0.5f);
    EXPECT_LT(widest, Plate::kRadius + 0.5f * Plate::kWallThickness);
    EXPECT_GT(scene.trigger->GetComponent<scenarios::EnterCounter>()->enters, 20) << "the rod kept sweeping spheres about";
}

TEST(Plate, TwoIdenticalRunsEndInTheSamePoses) {
    uint64_t hashes[2];
    for (uint64_t& h : hashes) {
        StepRuntime rt;
        scenarios::PlateScene scene = scenarios::BuildPlateScene(150, 1.5f);
        const uint64_t start = PoseHash(scene);
        rt.RunFrames(300);
        h = PoseHash(scene);
        EXPECT_NE(h, start);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(Plate, SceneReloadLeavesNoBodiesBehind) {
    StepRuntime rt;
    rt.RegisterScene(0, "Plate", [] { scenarios::BuildPlateScene(40, 1.5f); });
    rt.LoadScene(0);
    rt.RunFrames(1);
    GameObject& keeper = Ball("Keeper", Vec3(2.0f, 3.0f, 0.0f));
    rt.DontDestroyOnLoad(keeper);
    rt.RunFrames(10);
    PhysicsWorld& world = rt.Module<PhysicsWorld>();
    const int bodies = world.bodyCount();
    EXPECT_EQ(bodies, 1 + Plate::kWallSegments + 1 + 1 + 40 + 1);  // plate, walls, rod, trigger, spheres, keeper
    for (int reload = 0; reload < 2; ++reload) {
        rt.LoadScene(0);
        rt.RunFrames(1);
        EXPECT_EQ(world.bodyCount(), bodies);
    }
    rt.RunFrames(100);
    const float y = keeper.transform().position().y;
    EXPECT_TRUE(y > 0.05f && y < 0.5f) << "the keeper landed on the new scene's plate, at " << y;
}

}  // namespace
}  // namespace pw::test

/*
 * Runs a machine with one level-zero dispenser for 1200 frames and prints the state of the first
 * few kernels every tenth frame, then the physics body count. It asserts nothing, so its output is
 * meant to be read.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/content/production/machine_fixture.h"
#include "engine/physics/physics_world.h"
namespace pw::test {
TEST(Debug, Trace) {
    FreshProfile profile(1234);
    Runtime runtime;
    machine::MachineScenario scenario;
    scenario.Build(runtime, {0});
    for (int f = 0; f < 60 * 20; ++f) {
        runtime.RunFrames(1);
        if (f % 10 != 0) continue;
        int i = 0;
        for (GameObject* go : runtime.SceneObjects()) {
            if (!go->CompareTag("Popcorn") && !go->CompareTag("Popcornx")) continue;
            // Untagged objects are skipped before counting, so at most four kernels print, as k1
            // to k4.
            if (i++ > 3) break;
            Vec3 p = go->transform().position();
            Corn* c = go->GetComponent<Corn>();
            Rigidbody* rb = go->GetComponent<Rigidbody>();
            printf("f%d k%d (%.2f %.2f %.2f) r=%.2f L%d st=%d pop=%d t=%.2f kin=%d v=%.2f\n", f, i, p.x, p.y, p.z, std::hypot(p.x,p.z), go->layer(),
                   c ? c->isstart : -1, c ? c->popbool : -1, c ? c->popcornTimer : -9, rb ? rb->isKinematic() : -1, rb ? glm::length(rb->velocity()) : -1.f);
        }
    }
    printf("bodies %d\n", runtime.Module<PhysicsWorld>().bodyCount());
}
}

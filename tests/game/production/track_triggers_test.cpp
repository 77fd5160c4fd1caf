// The x-gate and the track and plate triggers, fed by hand: each reacts to the bodies it is meant
// for and leaves the others alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/world_text.h"
#include "game/production/destroy_ring_controller.h"
#include "game/production/gate_controller.h"
#include "game/production/path_stop.h"
#include "game/production/popcorn_triggers.h"
#include "game/production/ring_path_controller.h"
#include "game/production/test_starter.h"
#include "tests/game/production/production_fixture.h"

namespace pw::test {
namespace {

// Triggers are made first and given a frame to start; bodies are then passed straight to
// OnTriggerEnter, so most tests do not depend on real overlaps or on where a body stands.
struct TriggerScene : ProductionScene {
    // A body with a collider to hand to a trigger, tagged and layered as asked.
    SphereCollider& Body(const char* tag, int layer = 0, const Vec3& at = Vec3(0.0f)) {
        // The object is named after its tag, which lets Named count bodies by the tag they were
        // created with, even after a trigger has changed it.
        GameObject& go = GameObject::Create(tag);
        go.set_tag(tag);
        go.set_layer(layer);
        go.transform().SetPosition(at);
        return go.AddComponent<SphereCollider>(0.1f);
    }
    SphereCollider& KernelBody(float budget = 9.0f, int layer = 0) {
        // The collider goes on the root object, beside the Corn and the "Popcorn" tag, because
        // triggers look at the object that owns the collider. Tests pass a budget of 0 and layer 6
        // for popped corn.
        Corn& corn = Kernel(budget);
        corn.gameObject().set_layer(layer);
        return corn.gameObject().AddComponent<SphereCollider>(0.1f);
    }
    // Objects named `name`, and copies of them (and of their copies).
    int Named(const std::string& name) const {
        // The suffix is stripped repeatedly, so a copy of a copy of "Kernel" counts as "Kernel".
        // The comparison is then exact, which keeps "Kernel Model" out of the count.
        int n = 0;
        for (GameObject* go : runtime.SceneObjects()) {
            std::string own = go->name();
            while (own.ends_with(kCopySuffix)) own.resize(own.size() - kCopySuffix.size());
            n += own == name ? 1 : 0;
        }
        return n;
    }
    template <class T>
    T& Trigger(const Vec3& at = Vec3(0.0f)) {
        // The position is set before the component is added, so the component finds its object
        // already in place.
        GameObject& go = GameObject::Create("Trigger");
        go.transform().SetPosition(at);
        return go.AddComponent<T>();
    }
};

TEST(Gate, CopiesEachKernelFactorMinusOneTimes) {
    struct Case {
        int xCorn, copies;
    };
    // The kernel that enters counts towards the factor: a factor of 3 adds 2 copies and leaves 3
    // kernels. Factors 0 and 1 both add none, so 0 does not remove the original.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{5, 4}}) {
        SCOPED_TRACE("factor " + std::to_string(c.xCorn));
        TriggerScene s;
        GateController& gate = s.Trigger<GateController>({1.0f, 2.0f, 3.0f});
        gate.xCorn = c.xCorn;
        s.runtime.RunFrames(1);
        SphereCollider& kernel = s.KernelBody(3.25f);
        gate.OnTriggerEnter(kernel);
        EXPECT_EQ(s.Named("Kernel"), 1 + c.copies);
        EXPECT_EQ(gate.locked(), c.copies > 0);  // a factor of 1 or less locks nothing
    }
}

TEST(Gate, CopiesAreWholeUnparentedKernelsAtTheGate) {
    TriggerScene s;
    GateController& gate = s.Trigger<GateController>({1.0f, 2.0f, 3.0f});
    gate.xCorn = 2;
    GameObject& dispenser = GameObject::Create("Dispenser");
    s.runtime.RunFrames(1);
    SphereCollider& kernel = s.KernelBody(3.25f);
    // The original gets a parent and a distance along its path, so the test can tell what a copy
    // keeps (its component values) from what it drops (its parent).
    kernel.transform().SetParent(&dispenser.transform());
    kernel.gameObject().AddComponent<PathFollower>().distanceTravelled = 1.5f;
    gate.OnTriggerEnter(kernel);
    GameObject* copy = nullptr;
    // Only copies carry this exact name, so the original cannot be picked by mistake. With a
    // factor of 2 there is just one.
    for (GameObject* go : s.runtime.SceneObjects())
        if (go->name() == CopyName("Kernel")) copy = go;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_EQ(copy->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(copy->GetComponent<Corn>()->popcornTimer, 3.25f);
    EXPECT_FLOAT_EQ(copy->GetComponent<PathFollower>()->distanceTravelled, 1.5f);
    // The copy's own parts, not the original's.
    EXPECT_EQ(copy->GetComponent<Corn>()->popCorn1->transform().parent(), &copy->transform());
    // Removing the dispenser leaves the copy.
    Destroy(dispenser);
    // Destruction is completed by running a frame. The original goes with its parent, so the one
    // kernel still counted is the copy.
    s.runtime.RunFrames(1);
    EXPECT_EQ(s.Named("Kernel"), 1);
}

TEST(Gate, LocksFor031SecondsAfterACopy) {
    TriggerScene s;
    GateController& gate = s.Trigger<GateController>();
    gate.xCorn = 3;
    s.runtime.RunFrames(1);
    // One kernel enters and a factor of 3 adds two copies, which makes three and starts the lock.
    gate.OnTriggerEnter(s.KernelBody());
    EXPECT_EQ(s.Named("Kernel"), 3);
    // Copies appear at the gate itself. Without the lock each of them would be multiplied in turn,
    // and the number of kernels would run away.
    for (GameObject* go : s.runtime.SceneObjects())  // the fresh copies pass the locked gate
        if (go->name() == CopyName("Kernel")) gate.OnTriggerEnter(*go->GetComponent<SphereCollider>());
    EXPECT_EQ(s.Named("Kernel"), 3);
    s.runtime.RunSeconds(0.2);
    // Only 0.2 s of the 0.31 s lock have passed, so this kernel adds just itself: 3 + 1 = 4.
    gate.OnTriggerEnter(s.KernelBody());
    EXPECT_EQ(s.Named("Kernel"), 4);
    s.runtime.RunSeconds(0.2);  // 0.4 s after the copy
    // The lock has run out, so this kernel adds itself and two copies: 4 + 3 = 7.
    gate.OnTriggerEnter(s.KernelBody());
    EXPECT_EQ(s.Named("Kernel"), 7);
    gate.OnTriggerEnter(s.Body("Ring Move"));
    EXPECT_EQ(s.Named("Ring Move"), 1);
}

TEST(Gate, LabelShowsTheFactor) {
    TriggerScene s;
    GateController& gate = s.Trigger<GateController>();
    gate.xCorn = 3;
    WorldText& label = gate.gameObject().AddComponent<WorldText>();
    // The label is assigned before the first frame, in which the gate writes its factor to it.
    gate.xText = &label;
    s.runtime.RunFrames(1);
    EXPECT_EQ(label.text(), "3X");
}

TEST(TestStarterBudgets, ThreeThenFiveHundredthsMorePerKernel) {
    TriggerScene s;
    TestStarter& starter = s.Trigger<TestStarter>();
    s.runtime.RunFrames(1);
    const float expected[] = {3.0f, 3.05f, 3.1f, 3.15f};
    // Each pass uses a fresh kernel, so the budget depends on the starter's count alone. The 21st
    // gets 3 + 20 * 0.05 = 4, which shows that the growth goes on beyond the first few.
    for (int i = 0; i < 21; ++i) {
        SphereCollider& kernel = s.KernelBody();
        starter.OnTriggerEnter(kernel);
        const float budget = kernel.gameObject().GetComponent<Corn>()->popcornTimer;
        if (i < 4) {
            EXPECT_FLOAT_EQ(budget, expected[i]) << "kernel " << i + 1;
        }
        if (i == 20) {
            EXPECT_FLOAT_EQ(budget, 4.0f);
        }
    }
    EXPECT_EQ(starter.count(), 21);
}

TEST(TestStarterBudgets, PoppedCornAndOtherBodiesPassUntouched) {
    TriggerScene s;
    TestStarter& starter = s.Trigger<TestStarter>();
    s.runtime.RunFrames(1);
    // This piece still carries the "Popcorn" tag, so the tag alone does not tell it from a fresh
    // kernel; only its budget of 0 and layer 6 differ.
    SphereCollider& popped = s.KernelBody(0.0f, 6);
    starter.OnTriggerEnter(popped);
    starter.OnTriggerEnter(s.Body("Ring Move"));
    EXPECT_EQ(popped.gameObject().GetComponent<Corn>()->popcornTimer, 0.0f);
    EXPECT_EQ(starter.count(), 0);
    SphereCollider& kernel = s.KernelBody();
    // The first real kernel still gets 3.0. Had either earlier body been counted, it would get
    // 3.05 or more.
    starter.OnTriggerEnter(kernel);
    EXPECT_FLOAT_EQ(kernel.gameObject().GetComponent<Corn>()->popcornTimer, 3.0f);
}

TEST(TrackEnd, ReleasesTheKernelAtTheSpawnPointUnderPhysics) {
    TriggerScene s;
    PathStop& stop = s.Trigger<PathStop>({0.0f, 1.0f, 4.0f});
    GameObject& drop = GameObject::Create("Drop Point", &stop.transform());
    // The local offset is added to the stop's position: (0, 1, 4) + (0, -0.5, 0.5) gives the world
    // position (0, 0.5, 4.5) expected below.
    drop.transform().SetLocalPosition({0.0f, -0.5f, 0.5f});
    stop.spawnPoint = &drop.transform();
    GameObject& burst = GameObject::Create("Burst", &stop.transform());
    burst.SetActive(false);
    stop.particle = &burst;
    GameObject& dispenser = GameObject::Create("Dispenser");
    GameObject& track = GameObject::Create("Track", &dispenser.transform());
    PathComponent& path = track.AddComponent<PathComponent>(BezierPath::Through({{0, 1, 0}, {0, 1, 8}}, false));

    SphereCollider& kernel = s.KernelBody();
    GameObject& k = kernel.gameObject();
    // The kernel starts as it would on a track: a child of the dispenser, kinematic, and moved by
    // its follower. The stop has to undo all three.
    k.transform().SetParent(&dispenser.transform());
    Rigidbody& rb = k.AddComponent<Rigidbody>();
    rb.set_isKinematic(true);
    PathFollower& follower = k.AddComponent<PathFollower>();
    follower.path = &path;
    follower.endOfPath = EndOfPath::Stop;
    s.runtime.RunSeconds(0.5);

    stop.OnTriggerEnter(kernel);
    // The move, the switch to physics and the unparenting are expected as soon as the call
    // returns, before another frame runs.
    EXPECT_EQ(k.transform().position(), Vec3(0.0f, 0.5f, 4.5f));
    EXPECT_FALSE(rb.isKinematic());
    EXPECT_EQ(k.transform().parent(), nullptr);
    EXPECT_TRUE(burst.activeSelf());
    s.runtime.RunFrames(1);
    // The follower is gone and did not put the kernel back on the track in the meantime.
    EXPECT_EQ(k.GetComponent<PathFollower>(), nullptr);
    // The small tolerance allows for one frame of falling but not for a return to the track, which
    // runs at a height of 1.
    EXPECT_LT(glm::distance(k.transform().position(), Vec3(0.0f, 0.5f, 4.5f)), 0.05f);
    s.runtime.RunSeconds(0.45);
    // The burst is a timed effect: switched on by the arrival, it must be off again within half a
    // second.
    EXPECT_FALSE(burst.activeSelf());
    EXPECT_LT(k.transform().position().y, 0.0f);  // falling
    // This body has no Corn, follower or Rigidbody, so the stop must not rely on finding them on
    // whatever enters.
    stop.OnTriggerEnter(s.Body("Ring Move"));
}

TEST(Rings, AStopKeepsTheRingWhereItIsAndADestroyerRemovesIt) {
    TriggerScene s;
    // Both rings share one name, so the final count of one shows that exactly one of them was
    // removed.
    auto ring = []() -> GameObject& {
        GameObject& r = GameObject::Create("Ring");
        r.set_tag("Ring Move");
        r.AddComponent<RingPathController>();
        r.AddComponent<SphereCollider>(0.1f);
        return r;
    };
    GameObject& stopped = ring();
    GameObject& removed = ring();
    DestroyRingController& stop = s.Trigger<DestroyRingController>();
    s.runtime.RunFrames(1);
    // The stop takes away the ring's RingPathController and leaves the object, so the ring simply
    // no longer moves along its path.
    stop.OnTriggerEnter(*stopped.GetComponent<SphereCollider>());
    stop.OnTriggerEnter(*s.KernelBody().gameObject().GetComponent<SphereCollider>());
    SphereCollider& destroyer = s.Body("DestroyRing");
    // The roles are reversed here: the ring's own controller receives the "DestroyRing" body and
    // removes the ring it sits on.
    removed.GetComponent<RingPathController>()->OnTriggerEnter(destroyer);
    s.runtime.RunFrames(1);
    EXPECT_EQ(stopped.GetComponent<RingPathController>(), nullptr);
    EXPECT_EQ(s.Named("Ring"), 1);
    EXPECT_EQ(s.Named("Kernel"), 1);
}

TEST(PlateExit, TheEdgeDropsAPieceFromThePopListOnce) {
    TriggerScene s;
    EdgeController& edge = s.Trigger<EdgeController>();
    s.runtime.RunFrames(1);
    SphereCollider& piece = s.KernelBody(0.0f, 6);
    s.gm->AddPop(piece.transform());
    // With a single entry, a second removal would find nothing and go unnoticed. Two entries make
    // it visible, as the count would fall to 0.
    s.gm->AddPop(piece.transform());  // the list takes duplicates
    edge.OnTriggerEnter(piece);
    EXPECT_EQ(piece.gameObject().tag(), "Popcornx");
    EXPECT_EQ(s.PopCount(), 1);
    // The first call changed the tag to "Popcornx", so the edge no longer takes the piece for corn
    // on the plate and leaves the other entry alone.
    edge.OnTriggerEnter(piece);  // a second edge volume, or the same one again
    EXPECT_EQ(s.PopCount(), 1);
}

TEST(PlateExit, SlidesRetagWithoutTouchingThePopList) {
    TriggerScene s;
    SlideTriggerScript& slide = s.Trigger<SlideTriggerScript>();
    s.runtime.RunFrames(1);
    SphereCollider& piece = s.KernelBody(0.0f, 6);
    s.gm->AddPop(piece.transform());
    slide.OnTriggerEnter(piece);
    SphereCollider& ring = s.Body("Ring Move");
    // A ring must keep its tag, since other triggers recognise it by "Ring Move".
    slide.OnTriggerEnter(ring);
    EXPECT_EQ(piece.gameObject().tag(), "Popcornx");
    EXPECT_EQ(ring.gameObject().tag(), "Ring Move");
    EXPECT_EQ(s.PopCount(), 1);
}

TEST(Box, CollectsCornOnThePlateAndItsFloorRemovesCornBoundForIt) {
    TriggerScene s;
    BoxCollider& box = s.Trigger<BoxCollider>();
    BoxDestroy& floor = s.Trigger<BoxDestroy>();
    s.runtime.RunFrames(1);
    // The two tags separate corn still on the plate from corn that has left it. The box takes only
    // the first kind as its children, and the floor removes only the second.
    SphereCollider& onPlate = s.Body("Popcorn");
    SphereCollider& bound = s.Body("Popcornx");
    box.OnTriggerEnter(onPlate);
    box.OnTriggerEnter(bound);
    EXPECT_EQ(onPlate.transform().parent(), &box.transform());
    EXPECT_EQ(bound.transform().parent(), nullptr);
    floor.OnTriggerEnter(onPlate);
    floor.OnTriggerEnter(bound);
    // Removal shows only after a frame has run, so the counts are taken after this one.
    s.runtime.RunFrames(1);
    EXPECT_EQ(s.Named("Popcorn"), 1);
    EXPECT_EQ(s.Named("Popcornx"), 0);
}

TEST(Destroyer, RemovesAnythingAndDropsItFromThePopList) {
    TriggerScene s;
    DestroyerController& destroyer = s.Trigger<DestroyerController>();
    s.runtime.RunFrames(1);
    SphereCollider& listed = s.KernelBody(0.0f, 6);
    SphereCollider& other = s.Body("Ring Move");
    s.gm->AddPop(listed.transform());
    destroyer.OnTriggerEnter(listed);
    // This body was never put on the pop list; it must be removed all the same, without upsetting
    // the list.
    destroyer.OnTriggerEnter(other);
    // The list is already empty before the next frame, so it does not hold a piece that is about
    // to be destroyed.
    EXPECT_EQ(s.PopCount(), 0);
    s.runtime.RunFrames(1);
    EXPECT_EQ(s.Named("Kernel"), 0);
    EXPECT_EQ(s.Named("Ring Move"), 0);
}

// Corn flung far off the plate misses any volume of finite size and would fall for ever. The
// lost-corn destroyer sweeps every free body below its height, wherever it is across; bodies
// above it, kinematic ones and colliders without a body stay; without the sweep it only removes
// what enters it.
TEST(Destroyer, SweepsFreeBodiesThatFellBelowItWhereverTheyAre) {
    // The second pass is the control: with the sweep off the same kernel stays, which shows that
    // the sweep, and nothing else in the scene, removes it in the first pass.
    for (const bool sweep : {true, false}) {
        SCOPED_TRACE(sweep ? "sweeping" : "not sweeping");
        TriggerScene s;
        DestroyerController& destroyer = s.Trigger<DestroyerController>({0.0f, -20.0f, 0.0f});
        destroyer.sweepBelow = sweep;
        s.runtime.RunFrames(1);
        SphereCollider& flung = s.KernelBody();
        // It lies 10 below the destroyer's height of -20 and hundreds of units to the side, so
        // only a test of height alone can catch it.
        flung.transform().SetPosition({500.0f, -30.0f, -400.0f});
        flung.gameObject().AddComponent<Rigidbody>();
        s.gm->AddPop(flung.transform());
        SphereCollider& high = s.Body("High", 0, {500.0f, 100.0f, 0.0f});
        high.gameObject().AddComponent<Rigidbody>();  // falls, but stays above the floor for a second
        SphereCollider& held = s.Body("Held", 0, {0.0f, -40.0f, 0.0f});
        // This body and the static one below are deeper than the kernel, so height cannot be what
        // spares them: one is kinematic, the other has no Rigidbody.
        held.gameObject().AddComponent<Rigidbody>().set_isKinematic(true);
        s.Body("Static", 0, {0.0f, -40.0f, 0.0f});

        // The extra 0.1 s makes sure that a whole sweep interval has passed and that the removals
        // have taken effect.
        s.runtime.RunSeconds(DestroyerController::kSweepSeconds + 0.1);
        EXPECT_EQ(s.Named("Kernel"), sweep ? 0 : 1);
        EXPECT_EQ(s.PopCount(), sweep ? 0 : 1);
        EXPECT_EQ(s.Named("High"), 1);
        EXPECT_EQ(s.Named("Held"), 1);
        EXPECT_EQ(s.Named("Static"), 1);
    }
}

}  // namespace
}  // namespace pw::test

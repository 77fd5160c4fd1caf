// Dispensers: what they send and when, which kernel templates they choose, the way they face, and
// their x-gate following the switch.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/path/path_follower.h"
#include "game/production/dispenser_controller.h"
#include "game/production/ring_path_controller.h"
#include "tests/game/production/production_fixture.h"

namespace pw::test {
namespace {

// Builds dispensers from small test templates and checks what they send, how often, where they
// face and when their gate shows. The fixture registers the kernel and ring templates and has the
// rewarded ad manager raise the two gate channels. Each dispenser made here listens to those
// channels, so one switch reaches them all. Sent objects become children of the dispenser, and the
// tests find them by tag.
struct DispenserScene : ProductionScene {
    DispenserScene() {
        // Seconds between sends, indexed by the dispenser's level.
        data.waitTime = {0.5f, 0.4f, 0.3f, 0.2f};
        // Each template gets its own number in its path, so a copy's name shows which one was
        // chosen.
        for (int k = 0; k < 12; ++k) {
            const std::string path = "Test Kernels/K" + std::to_string(k);
            data.cornPrefabs.push_back(path);
            runtime.RegisterTemplate(path, [](GameObject& root) {
                root.set_tag("Popcorn");
                // A follower stops at the end of its track, so it does not start over during the
                // longer runs.
                root.AddComponent<PathFollower>().endOfPath = EndOfPath::Stop;
            });
        }
        runtime.RegisterTemplate("Test Ring", [](GameObject& root) {
            root.set_tag("Ring Move");
            root.AddComponent<RingPathController>().endOfPath = EndOfPath::Stop;
        });
        GameObject& ads = GameObject::Create("Ads");
        rewarded = &ads.AddComponent<RewardedAdManager>();
        rewarded->onGateActivated = &onGateActivated;
        rewarded->onGateDeactivated = &onGateDeactivated;
    }

    // A dispenser of `level` at `position`, with a straight 4-unit track and its gate listeners.
    DispenserController& Dispenser(int level, const Vec3& position = {3.0f, 0.0f, 4.0f}) {
        GameObject& root = GameObject::Create("Dispenser");
        root.transform().SetPosition(position);
        root.SetActive(false);  // wired completely before it is enabled, as a template would be
        GameObject& nozzle = GameObject::Create("Nozzle", &root.transform());
        nozzle.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        GameObject& ringSpawn = GameObject::Create("Ring Spawn", &root.transform());
        ringSpawn.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        GameObject& track = GameObject::Create("Track", &root.transform());
        // An open path along z at height 1, the same height as the nozzle, so a new kernel starts
        // level with its track.
        PathComponent& path = track.AddComponent<PathComponent>(BezierPath::Through({{0, 1, 0}, {0, 1, 4}}, false));
        GameObject& gate = GameObject::Create("X Gate", &track.transform());
        // Hidden at the start, so a gate seen active later was shown by the dispenser's own code.
        gate.SetActive(false);
        DispenserController& d = root.AddComponent<DispenserController>();
        d.dispenser = &nozzle.transform();
        d.dispenserLevel = level;
        d.dispenserData = &data;
        // The ring template has to be registered before this lookup, which the constructor has
        // done.
        d.Ring = runtime.LoadTemplate("Test Ring");
        d.Insring = &ringSpawn;
        d.xGate = &gate;
        d.path = &path;
        // Added while the root is inactive, so the listeners are enabled only after their Event
        // and Response are set.
        VoidEventListener& on = root.AddComponent<VoidEventListener>();
        on.Event = &onGateActivated;
        on.Response.AddNoArgs(Ref<DispenserController>(d), &DispenserController::OnGateActivated);
        VoidEventListener& off = root.AddComponent<VoidEventListener>();
        off.Event = &onGateDeactivated;
        off.Response.AddNoArgs(Ref<DispenserController>(d), &DispenserController::OnGateDeactivated);
        // Enabling sends the first kernel and ring at once, so callers find one of each before a
        // frame has run.
        root.SetActive(true);
        return d;
    }

    static std::map<std::string, int> KernelsByTemplate(const DispenserController& d) {
        std::map<std::string, int> out;
        // The nozzle, the ring spawn and the track are children too, so the tag picks out the
        // kernels. Copies of one template share a name and add up under it.
        for (Transform* child : d.transform().children())
            if (child->gameObject().CompareTag("Popcorn")) ++out[child->gameObject().name()];
        return out;
    }
    static int Count(const DispenserController& d, const char* tag) {
        int n = 0;
        for (Transform* child : d.transform().children()) n += child->gameObject().CompareTag(tag) ? 1 : 0;
        return n;
    }

    RewardedAdManager* rewarded = nullptr;
};

TEST(DispenserChoice, ALevelTwoDispenserPicksTemplatesSixToEightEvenly) {
    DispenserScene s;
    // Shorter than one frame at 60 frames per second, about 0.0167 s, so each frame sends one
    // kernel.
    s.data.waitTime[2] = 0.01f;  // one kernel a frame
    DispenserController& d = s.Dispenser(2);
    s.runtime.RunFrames(900);
    const auto counts = DispenserScene::KernelsByTemplate(d);
    int total = 0;
    for (const auto& [name, n] : counts) {
        EXPECT_TRUE(name == CopyName("K6") || name == CopyName("K7") || name == CopyName("K8")) << name;
        total += n;
    }
    // One kernel on enabling plus one for each of the 900 frames.
    ASSERT_EQ(total, 901);
    // The choice is random, so each count is held to a band. A template never chosen has no map
    // entry and counts as 0, which then fails the check.
    for (const std::string& name : {CopyName("K6"), CopyName("K7"), CopyName("K8")}) {
        // 1/3 each: 300 of 901, within about four standard deviations (14.1).
        EXPECT_NEAR(counts.count(name) ? counts.at(name) : 0, 300, 56) << name;
    }
}

// One of each on enabling and two beats of 0.5 s make three. The run lasts 1.01 s so that the beat
// at 1.0 s falls inside it.
TEST(DispenserBeat, OneKernelAndOneRingAtOnceThenOnePerBeat) {
    DispenserScene s;
    DispenserController& d = s.Dispenser(0);
    // Created on enabling, at the nozzle and the ring spawn, on the dispenser's track.
    ASSERT_EQ(DispenserScene::Count(d, "Popcorn"), 1);
    ASSERT_EQ(DispenserScene::Count(d, "Ring Move"), 1);
    for (Transform* child : d.transform().children()) {
        GameObject& go = child->gameObject();
        if (go.CompareTag("Popcorn")) {
            EXPECT_EQ(go.GetComponent<PathFollower>()->path, d.path);
            EXPECT_NEAR(glm::distance(go.transform().position(), d.dispenser->position()), 0.0f, 1e-5f);
        }
        if (go.CompareTag("Ring Move")) {
            EXPECT_EQ(go.GetComponent<RingPathController>()->path, d.path);
        }
    }
    s.runtime.RunSeconds(1.01);  // beats at 0.5 and 1.0
    EXPECT_EQ(DispenserScene::Count(d, "Popcorn"), 3);
    EXPECT_EQ(DispenserScene::Count(d, "Ring Move"), 3);
}

// The wait time is taken when the sending starts, so a change to the shared data does not alter a
// running dispenser. The first second still gives beats at 0.5 and 1.0, making three kernels.
TEST(DispenserBeat, ANewBeatTakesEffectWhenTheDispenserIsNextEnabled) {
    DispenserScene s;
    DispenserController& d = s.Dispenser(0);
    s.runtime.RunFrames(1);
    s.data.waitTime[0] = 0.25f;
    s.runtime.RunSeconds(1.0);
    EXPECT_EQ(DispenserScene::Count(d, "Popcorn"), 3);  // still 0.5 s
    d.set_enabled(false);
    s.runtime.RunSeconds(1.0);
    EXPECT_EQ(DispenserScene::Count(d, "Popcorn"), 3);  // disabled: nothing sent
    d.set_enabled(true);  // one at once, then one per 0.25 s, on a single beat
    s.runtime.RunSeconds(1.01);
    // Three from before, one on enabling, and four at 0.25, 0.5, 0.75 and 1.0 s make eight. Had
    // the old beat resumed beside the new one, there would be more.
    EXPECT_EQ(DispenserScene::Count(d, "Popcorn"), 3 + 1 + 4);
}

// From x 3, z 4 the axis lies 5 units away, so the direction is (-3, 0, -4) / 5 = (-0.6, 0, -0.8).
// The dispenser stands at height 2 to show that it does not tilt down toward the plate.
TEST(DispenserBeat, TurnsToFaceThePlateAxisAtItsOwnHeight) {
    DispenserScene s;
    DispenserController& d = s.Dispenser(0, {3.0f, 2.0f, 4.0f});
    s.runtime.RunFrames(1);
    const Vec3 f = d.transform().forward();
    EXPECT_NEAR(f.x, -0.6f, 1e-5f);
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    EXPECT_NEAR(f.z, -0.8f, 1e-5f);
}

// The opening event was raised before this dispenser existed, so it cannot have heard it. It has
// to take the state from the manager when it starts.
TEST(DispenserGate, ShownFromTheFirstFrameWhenTheGatesAreAlreadyOpen) {
    DispenserScene s;
    s.runtime.RunFrames(1);
    s.rewarded->ActivateGates();
    DispenserController& d = s.Dispenser(0);
    s.runtime.RunFrames(1);
    EXPECT_TRUE(d.xGate->activeSelf());
}

TEST(DispenserGate, HiddenWhileClosedAndShownAtTheNextOpening) {
    DispenserScene s;
    DispenserController& d = s.Dispenser(0);
    // A second dispenser on the other side and of another level shows that one switch drives every
    // gate.
    DispenserController& other = s.Dispenser(1, {-3.0f, 0.0f, 4.0f});
    s.runtime.RunFrames(1);
    EXPECT_FALSE(d.xGate->activeSelf());
    s.rewarded->ActivateGates();
    EXPECT_TRUE(d.xGate->activeSelf());
    EXPECT_TRUE(other.xGate->activeSelf());
    // Two openings followed by one closing leave the gates closed, because the state is a plain
    // flag.
    s.rewarded->ActivateGates();
    s.rewarded->DeactivateGates();  // the switch does not count openings
    EXPECT_FALSE(d.xGate->activeSelf());
    EXPECT_FALSE(other.xGate->activeSelf());
    EXPECT_FALSE(s.rewarded->isGateActivated);
    // Shown by hand while the manager is already closed. Raising the channel directly bypasses the
    // manager, so only the listener's response can hide the gate again.
    d.xGate->SetActive(true);
    s.onGateDeactivated.Raise();  // closing again hides every gate and changes nothing else
    EXPECT_FALSE(d.xGate->activeSelf());
    EXPECT_FALSE(s.rewarded->isGateActivated);
}

}  // namespace
}  // namespace pw::test

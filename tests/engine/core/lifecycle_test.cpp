// The order of lifecycle moments: scene start, instantiate during creation and first frames,
// deactivation of an ancestor, deferred destruction, scene reload with a surviving object.
#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "tests/engine/core/recorder.h"

namespace pw::test {
namespace {

using Lines = std::vector<std::string>;

// Each test builds objects whose recorders write lines such as "a:Awake" to one shared journal,
// then compares that journal with the expected order. SetUp empties it because it is not part of
// the runtime and would otherwise still hold an earlier test's lines.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

// Creation runs in two sweeps: Awake and OnEnable come as a pair for one component after another,
// and only when all have had theirs does the first Start run.
TEST_F(Lifecycle, SceneStartCreatesEveryComponentBeforeAnyFirstFrame) {
    rt.RegisterScene(0, "Main", [] {
        auto& a = GameObject::Create("A");
        AddRecorder(a, "a1");
        AddRecorder(a, "a2");
        auto& b = GameObject::Create("B", &a.transform());
        AddRecorder(b, "b");
    });
    rt.LoadScene(0);
    EXPECT_TRUE(Journal().empty()) << "a load takes effect at the next frame";
    rt.RunFrames(1);
    // At 1/60 s the first frame carries no physics step (0.0167 < 0.02).
    EXPECT_EQ(Journal(), (Lines{"a1:Awake", "a1:OnEnable", "a2:Awake", "a2:OnEnable", "b:Awake", "b:OnEnable", "a1:Start",
                                "a2:Start", "b:Start", "a1:Update", "a2:Update", "b:Update", "a1:LateUpdate",
                                "a2:LateUpdate", "b:LateUpdate"}));
    Journal().clear();
    // The first frame's 0.0167 s and this one's add up to 0.0333 s, enough for one 0.02 s physics
    // step, so FixedUpdate now precedes Update.
    rt.RunFrames(1);
    EXPECT_EQ(JournalOf({"a1"}), (Lines{"a1:FixedUpdate", "a1:Update", "a1:LateUpdate"}));
}

TEST_F(Lifecycle, ActivatingAnObjectWhileTheSceneIsBuiltWaitsForTheSecondPhase) {
    rt.RegisterScene(0, "Main", [] {
        auto& a = GameObject::Create("A");
        // Switched off before the recorder is added and on again after it. Outside a builder that
        // activation would call Awake and OnEnable at once; here both must wait until the builder
        // has returned.
        a.SetActive(false);
        AddRecorder(a, "a");
        a.SetActive(true);
        EXPECT_TRUE(Journal().empty()) << "no lifecycle call while the builder runs";
        AddRecorder(GameObject::Create("B"), "b");
    });
    rt.LoadScene(0);
    rt.RunFrames(1);
    EXPECT_EQ(JournalOf({"a", "b"}), (Lines{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start",
                                             "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, TemplateInstantiatedDuringCreationIsCreatedAtOnce) {
    rt.RegisterTemplate("Things/T", [](GameObject& root) { AddRecorder(root, "t"); });
    rt.RegisterScene(0, "Main", [this] {
        auto& a = GameObject::Create("A");
        // The callback runs inside a's Awake, between "a:Awake" and "a:OnEnable". The copy of the
        // template is therefore enabled before a is, which puts t first in the Start order but
        // second in the Update order.
        AddRecorder(a, "a", [this](Recorder&) {
            Ref<GameObject> t = rt.LoadTemplate("Things/T");
            Instantiate(*t);
        });
        AddRecorder(GameObject::Create("B"), "b");
    });
    rt.LoadScene(0);
    rt.RunFrames(1);
    EXPECT_EQ(JournalOf({"a", "b", "t"}), (Lines{"a:Awake", "t:Awake", "t:OnEnable", "a:OnEnable", "b:Awake", "b:OnEnable",
                                                  // first frames in the order components went live,
                                                  "t:Start", "a:Start", "b:Start",
                                                  // steps in the order components were created
                                                  "a:Update", "t:Update", "b:Update", "a:LateUpdate", "t:LateUpdate",
                                                  "b:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectMadeDuringFirstFrameStartsInTheSamePass) {
    auto& a = GameObject::Create("A");
    auto& r = AddRecorder(a, "a");
    // C is created while first frames are being handed out, and the same pass still reaches it:
    // "c:Start" comes before any Update.
    r.onStart = [](Recorder&) { AddRecorder(GameObject::Create("C"), "c"); };
    r.onUpdate = [](Recorder& self) {
        // The frame check limits this to one D. Made during Update, it gets Awake and OnEnable
        // immediately, but no Update or LateUpdate in frame 1, because its Start has not run yet.
        if (Time::frameCount() == 1) AddRecorder(GameObject::Create("D"), "d");
        (void)self;
    };
    rt.RunFrames(2);
    EXPECT_EQ(JournalOf({"a", "c", "d"}),
              (Lines{"a:Awake", "a:OnEnable", "a:Start", "c:Awake", "c:OnEnable", "c:Start", "a:Update", "d:Awake",
                     "d:OnEnable", "c:Update", "a:LateUpdate", "c:LateUpdate",
                     // frame 2: d made during Update starts before the frame's physics step
                     "d:Start", "a:FixedUpdate", "c:FixedUpdate", "d:FixedUpdate", "a:Update", "c:Update", "d:Update",
                     "a:LateUpdate", "c:LateUpdate", "d:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndReactivationEnablesThem) {
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root.transform());
    auto& grandchild = GameObject::Create("Grandchild", &child.transform());
    AddRecorder(child, "c");
    auto& g = AddRecorder(grandchild, "g");
    // Disabled before any frame has run, so g has not had its Start; that is why "g:Start" still
    // appears after it is enabled much later.
    g.set_enabled(false);
    rt.RunFrames(1);
    Journal().clear();

    root.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // Deactivating the root changes only what descendants inherit. Their own flags stay set, which
    // lets a single SetActive(true) on the root bring them all back.
    EXPECT_TRUE(grandchild.activeSelf());
    EXPECT_EQ(Journal(), (Lines{"c:OnDisable"})) << "a disabled component gets no OnDisable";
    rt.RunFrames(1);
    EXPECT_EQ(Journal(), (Lines{"c:OnDisable"})) << "no steps on inactive objects";

    Journal().clear();
    g.set_enabled(true);  // enabling on an inactive object waits for the object
    EXPECT_TRUE(Journal().empty());
    root.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"c:OnEnable", "g:OnEnable"}));
    rt.RunFrames(1);
    // Frame 3 at 1/60 s carries one 0.02 s physics step.
    EXPECT_EQ(JournalOf({"g"}), (Lines{"g:OnEnable", "g:Start", "g:FixedUpdate", "g:Update", "g:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectAwakesWhenFirstActivated) {
    auto& go = GameObject::Create("Off");
    go.SetActive(false);
    AddRecorder(go, "x");
    rt.RunFrames(1);
    EXPECT_TRUE(Journal().empty());
    // Awake was held back by the inactive object, not lost. It runs inside this call, without
    // waiting for a frame.
    go.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"x:Awake", "x:OnEnable"}));
}

// Resumes at the end of the frame and notes whether the watched object still exists. The coroutine
// holds its own copy of the ref, but only a raw pointer to the recorder, which must outlive the
// wait.
Routine WaitEndOfFrameThenNote(Recorder* r, Ref<GameObject> watched) {
    co_await EndOfFrame{};
    r->Note(watched ? "end-of-frame:alive" : "end-of-frame:gone");
}

TEST_F(Lifecycle, DestroyedObjectStaysItsParentsChildUntilTheEndOfTheFrame) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform());
    AddRecorder(child, "c");
    auto& watcher = AddRecorder(GameObject::Create("Watcher"), "w");
    Ref<GameObject> childRef(child);
    rt.RunFrames(1);
    Journal().clear();

    int childrenSeenAfterDestroy = -1;
    watcher.onUpdate = [&](Recorder& self) {
        if (!childRef) return;
        // Only marks the child. It remains in its parent's child count and still gets its
        // LateUpdate this frame; OnDisable and OnDestroy follow, and only then does the waiting
        // routine resume and find the ref null.
        Destroy(*childRef);
        childrenSeenAfterDestroy = parent.transform().childCount();
        self.StartRoutine(WaitEndOfFrameThenNote(&self, childRef));
    };
    rt.RunFrames(1);
    EXPECT_EQ(childrenSeenAfterDestroy, 1);
    EXPECT_EQ(JournalOf({"c", "w"}), (Lines{"c:FixedUpdate", "w:FixedUpdate", "c:Update", "w:Update", "c:LateUpdate", "w:LateUpdate", "c:OnDisable",
                                             "c:OnDestroy", "w:end-of-frame:gone"}));
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_FALSE(childRef);
}

// One call destroys a whole object after a delay, the other a single component without one, both
// on the same runtime.
TEST_F(Lifecycle, DestroyAfterDelayAndDestroyingAComponent) {
    auto& go = GameObject::Create("Timed");
    auto& r = AddRecorder(go, "r");
    auto& other = AddRecorder(GameObject::Create("Other"), "o");
    Ref<GameObject> ref(go);
    Ref<Recorder> otherRef(other);
    rt.Destroy(go, 0.5f);
    rt.Destroy(other);
    rt.RunFrames(1);
    EXPECT_FALSE(otherRef) << "a destroyed component reads as null";
    EXPECT_NE(rt.Find("Other"), nullptr) << "destroying a component keeps its object";
    // Brings the total to 29 frames, 29/60 = 0.483 s, just short of the delay. The next frame
    // reaches 30/60 = 0.5 s and the object goes.
    rt.RunFrames(28);
    EXPECT_TRUE(ref) << "0.5 s have not passed after 29 frames";
    rt.RunFrames(1);
    EXPECT_FALSE(ref) << "0.5 s = 30 frames at 60 fps";
    (void)r;
}

TEST_F(Lifecycle, SceneReloadKeepsSurvivorsAndRebuildsTheRest) {
    int builds = 0;
    rt.RegisterScene(1, "Game", [&] {
        ++builds;
        AddRecorder(GameObject::Create("Level"), "level" + std::to_string(builds));
        // The builder runs again on reload while the first keeper is still alive, so creating it
        // unconditionally would leave two keepers and three recorders instead of the expected two.
        if (builds == 1) {
            auto& keeper = GameObject::Create("Keeper");
            AddRecorder(keeper, "keeper");
            Runtime::Current().DontDestroyOnLoad(keeper);
        }
    });
    rt.LoadScene(1);
    rt.RunFrames(2);
    Journal().clear();
    rt.LoadScene(1);
    rt.RunFrames(1);
    // The old level is torn down before the new one is created. The keeper gets no second Awake or
    // Start, and it steps ahead of level2 because it is older.
    EXPECT_EQ(JournalOf({"level1", "level2", "keeper"}),
              (Lines{"level1:OnDisable", "level1:OnDestroy", "level2:Awake", "level2:OnEnable", "level2:Start",
                     "keeper:FixedUpdate", "level2:FixedUpdate", "keeper:Update", "level2:Update", "keeper:LateUpdate", "level2:LateUpdate"}));
    EXPECT_EQ(rt.FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(rt.activeSceneIndex(), 1);
}

TEST_F(Lifecycle, PauseResumeAndQuitReachEveryLiveComponent) {
    AddRecorder(GameObject::Create("A"), "a");
    auto& off = AddRecorder(GameObject::Create("B"), "b");
    // A disabled component does not count as live here: b must get none of the three calls.
    off.set_enabled(false);
    rt.RunFrames(1);
    Journal().clear();
    rt.Pause(true);
    rt.Pause(false);
    rt.Quit();
    EXPECT_EQ(Journal(), (Lines{"a:Pause", "a:Resume", "a:Quit"}));
}

TEST_F(Lifecycle, AnExceptionInOneComponentDoesNotStopTheOthers) {
    // Created first so that its Update runs before good's; an exception that ended the pass would
    // then cost good its own Update.
    auto& bad = AddRecorder(GameObject::Create("Bad"), "bad");
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    AddRecorder(GameObject::Create("Good"), "good");
    rt.RunFrames(2);
    EXPECT_EQ(JournalOf({"good"}).back(), "good:LateUpdate");
    EXPECT_EQ(JournalOf({"good"}).size(), 5u + 3u);  // frame 1: creation and first frame; frame 2: one physics step
}

}  // namespace
}  // namespace pw::test

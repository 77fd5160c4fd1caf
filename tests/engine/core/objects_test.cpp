// Handles, transforms, component lookups, instantiate with inner and outer references,
// templates and response lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/response_list.h"
#include "engine/core/runtime.h"

namespace pw {
namespace {

// Measures the straight-line distance between the two points, not each axis on its own, and a
// distance of exactly eps still matches. The empty description makes gmock build the failure text
// from the matcher's name and parameters.
MATCHER_P2(Near3, v, eps, "") { return glm::length(arg - v) <= eps; }

// Holds one reference of each sort that Instantiate has to tell apart: an object and a component
// inside the copied hierarchy, an object outside it, a list of handles, and the target of a
// response. The two counters show which instance a response reached.
class Wiring : public Component {
public:
    Ref<GameObject> inside;       // points into the copied hierarchy
    Ref<Transform> insideTransform;
    Ref<GameObject> outside;      // points elsewhere
    std::vector<Ref<Wiring>> peers;
    ResponseList<> onPress;
    int value = 0;
    int presses = 0;
    void Press() { ++presses; }
    void Add(int n) { value += n; }
};

// gtest makes a new fixture for each test, so objects, tags and templates from one test do not
// reach the next. GameObject::Create is given no runtime, so the member has to be alive before a
// test body starts creating objects.
class Objects : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(Objects, HandleReadsNullOnceItsObjectIsDestroyedAndDerefIsACheckedError) {
    auto& go = GameObject::Create("Doomed");
    auto& w = go.AddComponent<Wiring>();
    Ref<GameObject> ref(go);
    Ref<Wiring> cref(w);
    rt.Destroy(go);
    EXPECT_TRUE(ref) << "destruction is deferred to the end of the frame";
    rt.RunFrames(1);
    EXPECT_FALSE(ref);
    // Only the object was passed to Destroy; the handle to its component must go null along with
    // it.
    EXPECT_FALSE(cref);
    EXPECT_EQ(ref, nullptr);
    // Written out instead of EXPECT_THROW because the message is checked too. FAIL records the
    // failure and returns, so it does not end up in the catch below.
    try {
        (void)cref->value;
        FAIL() << "dereferencing a null handle must throw";
    } catch (const NullRefError& e) {
        // The expected text spells out the component's full type name, so renaming Wiring or
        // moving it out of the unnamed namespace changes what must be matched here.
        EXPECT_NE(std::string(e.what()).find("Ref<pw::(anonymous namespace)::Wiring>"), std::string::npos) << e.what();
    }
    // A slot reused by a new object does not revive the old handle.
    auto& fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(ref);
    EXPECT_NE(Ref<GameObject>(fresh).handle(), ref.handle());
}

TEST_F(Objects, TransformsCompose) {
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", &parent.transform());
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(Vec3(2.0f));
    // Scale applies first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0,
    // 0, -2), and adding the parent's (1, 2, 3) gives (1, 2, 1).
    child.transform().SetLocalPosition({1, 0, 0});
    // Yaw 90 turns +X into -Z; scale 2 doubles the offset.
    EXPECT_THAT(child.transform().position(), Near3(Vec3(1, 2, 1), 1e-5f));
    // Now the other way: a world position has to be taken back through the parent. The origin lies
    // (-1, -2, -3) from the parent; undoing the yaw gives (3, -2, -1) and undoing the scale a
    // local position of (1.5, -1, -0.5).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_THAT(child.transform().position(), Near3(Vec3(0, 0, 0), 1e-5f));
    EXPECT_THAT(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({3, 4, 5})),
                Near3(Vec3(3, 4, 5), 1e-4f));
}

// Setting a world pose with the parent's inverse taken once gives, bit for bit, what setting it
// plainly gives: the physics write-back relies on that to leave every result as it was.
TEST_F(Objects, WorldPoseSetWithTheParentsInverseIsTheSameAsSetPlainly) {
    // Uneven scale and odd angles on two levels are deliberate inputs: with round numbers, two
    // different calculations could agree by luck, while here a change in the order of operations
    // is likely to show in the last bits.
    auto& grand = GameObject::Create("G");
    grand.transform().SetPosition({0.3f, -1.7f, 2.9f});
    grand.transform().SetEulerAngles({10.0f, 33.0f, -71.0f});
    grand.transform().SetLocalScale({1.5f, 0.75f, 2.0f});
    auto& parent = GameObject::Create("P", &grand.transform());
    parent.transform().SetLocalPosition({-0.4f, 0.25f, 1.1f});
    parent.transform().SetLocalEulerAngles({-45.0f, 5.0f, 120.0f});
    auto& plain = GameObject::Create("Plain", &parent.transform());
    auto& viaInverse = GameObject::Create("ViaInverse", &parent.transform());
    // Taken after both ancestors have their final pose. Neither moves again below, which is what
    // lets one inverse serve all three poses.
    const Transform::Inverse inverse = parent.transform().inverse();
    const struct {
        Vec3 position;
        Vec3 euler;
    } poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{1.25f, -3.5f, 0.125f}, {17, -80, 3}}, {{-7.1f, 0.02f, 4.4f}, {179, 1, -90}}};
    for (const auto& pose : poses) {
        const Quat r = EulerToQuat(pose.euler);
        plain.transform().SetPositionAndRotation(pose.position, r);
        viaInverse.transform().SetPositionAndRotation(pose.position, r, inverse);
        // Compared for equality with no tolerance, unlike the other pose tests here. A nearness
        // check would let through the small rounding differences this test exists to catch.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(plain.transform().localPosition()[i], viaInverse.transform().localPosition()[i]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(plain.transform().localRotation()[i], viaInverse.transform().localRotation()[i]);
    }
}

TEST_F(Objects, ReparentingKeepsOrDropsTheWorldPose) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    auto& obj = GameObject::Create("Obj");
    a.transform().SetPosition({10, 0, 0});
    b.transform().SetPosition({0, 5, 0});
    b.transform().SetEulerAngles({0, 0, 90});
    obj.transform().SetPosition({1, 1, 1});

    // With true the world position stays and the local one is worked out anew: (1, 1, 1) less the
    // parent's (10, 0, 0) is (-9, 1, 1).
    obj.transform().SetParent(&a.transform(), true);
    EXPECT_THAT(obj.transform().position(), Near3(Vec3(1, 1, 1), 1e-5f));
    EXPECT_THAT(obj.transform().localPosition(), Near3(Vec3(-9, 1, 1), 1e-5f));

    // With false the local numbers are carried over unchanged, so the object moves in the world to
    // wherever b puts them.
    obj.transform().SetParent(&b.transform(), false);
    EXPECT_THAT(obj.transform().localPosition(), Near3(Vec3(-9, 1, 1), 1e-5f));
    EXPECT_THAT(obj.transform().position(), b.transform().TransformPoint({-9, 1, 1}));

    obj.transform().SetParent(&b.transform(), true);  // same parent: nothing moves
    obj.transform().SetParent(nullptr, true);
    EXPECT_THAT(obj.transform().position(), Near3(b.transform().TransformPoint({-9, 1, 1}), 1e-4f));
    // Detaching must also take the object out of the old parent's child list, not just clear its
    // own parent.
    EXPECT_EQ(b.transform().childCount(), 0);
    // A cycle is refused.
    a.transform().SetParent(&obj.transform());
    // Object a now hangs under obj, so this would close a loop. The call is expected to leave
    // things as they were without throwing; obj was detached above, so its parent stays null.
    obj.transform().SetParent(&a.transform());
    EXPECT_EQ(obj.transform().parent(), nullptr);
}

TEST_F(Objects, ChildrenAreOrderedAndIndexable) {
    auto& p = GameObject::Create("P");
    for (const char* n : {"first", "second", "third"}) GameObject::Create(n, &p.transform());
    EXPECT_EQ(p.transform().childCount(), 3);
    EXPECT_EQ(p.transform().GetChild(1).gameObject().name(), "second");
    // If setting the same parent removed and re-added the child, "first" would move to the end and
    // index 0 would give "second".
    p.transform().GetChild(0).SetParent(&p.transform());  // already its child: stays first
    EXPECT_EQ(p.transform().GetChild(0).gameObject().name(), "first");
    EXPECT_EQ(p.transform().GetChild(2).GetSiblingIndex(), 2);
    EXPECT_THROW(p.transform().GetChild(3), std::out_of_range);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 5}, {80, 190, 300}};
    for (const Vec3& e : cases) {
        const Quat q = EulerToQuat(e);
        const Quat back = EulerToQuat(QuatToEuler(q));
        // Compares rotations, not angles, since different angle triples can describe the same
        // turn. A quaternion and its negative are also the same rotation, so the dot product may
        // be 1 or -1; hence the absolute value.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // The round trip would still pass if both conversions had the same sign or axis mistake, so
    // these two pin the directions: yaw 90 takes +Z to +X, pitch 90 takes it to -Y.
    EXPECT_THAT(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), Near3(Vec3(1, 0, 0), 1e-5f));
    EXPECT_THAT(EulerToQuat({90, 0, 0}) * Vec3(0, 0, 1), Near3(Vec3(0, -1, 0), 1e-5f));
}

TEST_F(Objects, LookupsOnObjectChildrenAndAncestors) {
    auto& root = GameObject::Create("Root");
    auto& mid = GameObject::Create("Mid", &root.transform());
    auto& leaf = GameObject::Create("Leaf", &mid.transform());
    auto& w = leaf.AddComponent<Wiring>();
    root.set_tag("Plane");
    EXPECT_EQ(root.GetComponentInChildren<Wiring>(), &w);
    // The search upwards starts at the object itself: the leaf's own Transform is the answer, not
    // the one on Mid.
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
    EXPECT_EQ(mid.GetComponent<Wiring>(), nullptr);
    EXPECT_EQ(rt.FindWithTag("Plane"), &root);
    EXPECT_EQ(rt.Find("Leaf"), &leaf);
    mid.SetActive(false);
    // The leaf was not switched off itself; its inactive parent is enough to hide it from the
    // search unless inactive objects are asked for.
    EXPECT_EQ(root.GetComponentInChildren<Wiring>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Wiring>(true), &w);
    EXPECT_EQ(rt.Find("Leaf"), nullptr) << "lookups by name skip inactive objects";
    EXPECT_THROW(root.set_layer(32), std::out_of_range);
}

TEST_F(Objects, InstantiateRedirectsInnerReferencesAndKeepsOuterOnes) {
    auto& elsewhere = GameObject::Create("Elsewhere");
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root.transform());
    root.set_tag("Popcorn");
    root.set_layer(6);
    child.transform().SetLocalPosition({0, 1, 0});
    auto& rw = root.AddComponent<Wiring>();
    auto& cw = child.AddComponent<Wiring>();
    rw.inside = Ref<GameObject>(child);
    rw.insideTransform = Ref<Transform>(child.transform());
    rw.outside = Ref<GameObject>(elsewhere);
    // One peer is the child's component and the other is the root's own, so the copy must also
    // redirect a reference to itself.
    rw.peers = {Ref<Wiring>(cw), Ref<Wiring>(rw)};
    rw.value = 42;
    rw.onPress.AddNoArgs(Ref<Wiring>(cw), &Wiring::Press);
    // Disabling has two uses: the flag must be copied, and the response invoked at the end must
    // still reach the disabled component.
    cw.set_enabled(false);

    GameObject& copy = rt.Instantiate(root, Vec3(5, 0, 0), QuatIdentity());
    auto* copyW = copy.GetComponent<Wiring>();
    ASSERT_NE(copyW, nullptr);
    GameObject& copyChild = copy.transform().GetChild(0).gameObject();
    auto* copyChildW = copyChild.GetComponent<Wiring>();
    EXPECT_EQ(copy.tag(), "Popcorn");
    EXPECT_EQ(copy.layer(), 6);
    // The copy's root carries the copy suffix, so it is found apart from its original; the
    // objects below it keep their names.
    EXPECT_EQ(copy.name(), CopyName("Root"));
    EXPECT_EQ(copyChild.name(), "Child");
    EXPECT_EQ(rt.Find("Root"), &root);
    EXPECT_EQ(rt.Find(CopyName("Root")), &copy);
    EXPECT_EQ(rt.Instantiate(copy).name(), CopyName(CopyName("Root"))) << "a copy of a copy adds the suffix again";
    EXPECT_EQ(copyW->value, 42);
    EXPECT_EQ(copyW->inside.get(), &copyChild);
    EXPECT_EQ(copyW->insideTransform.get(), &copyChild.transform());
    EXPECT_EQ(copyW->outside.get(), &elsewhere);
    ASSERT_EQ(copyW->peers.size(), 2u);
    EXPECT_EQ(copyW->peers[0].get(), copyChildW);
    EXPECT_EQ(copyW->peers[1].get(), copyW);
    EXPECT_FALSE(copyChildW->enabled()) << "enabled state is copied";
    EXPECT_THAT(copyChild.transform().position(), Near3(Vec3(5, 1, 0), 1e-5f));
    // The original is untouched, and its references still point at its own hierarchy.
    EXPECT_EQ(rw.inside.get(), &child);
    // The target sits inside the response list's entry, not in a plain handle field. The copied
    // list must press the copied child, leaving the original's count at 0.
    copyW->onPress.Invoke();
    EXPECT_EQ(copyChildW->presses, 1);
    EXPECT_EQ(cw.presses, 0);
    EXPECT_NE(copy.id(), root.id());
}

TEST_F(Objects, InstantiateUnderAParentKeepsTheLocalPoseUnlessAskedOtherwise) {
    auto& original = GameObject::Create("Original");
    original.transform().SetPosition({1, 0, 0});
    auto& holder = GameObject::Create("Holder");
    holder.transform().SetPosition({0, 10, 0});
    GameObject& local = rt.Instantiate(original, &holder.transform());
    EXPECT_THAT(local.transform().position(), Near3(Vec3(1, 10, 0), 1e-5f));
    // Keeping the world pose leaves the copy at (1, 0, 0); the default above kept the local (1, 0,
    // 0) under a holder at (0, 10, 0), giving (1, 10, 0).
    GameObject& world = rt.Instantiate(original, &holder.transform(), true);
    EXPECT_THAT(world.transform().position(), Near3(Vec3(1, 0, 0), 1e-5f));
    EXPECT_EQ(holder.transform().childCount(), 2);
}

TEST_F(Objects, TemplatesAreBuiltOnceAndNeverLive) {
    int builds = 0;
    // The builder refers to a local counter while the runtime belongs to the fixture and outlives
    // the test body, so the template must not be built after the body returns.
    rt.RegisterTemplate("Kernels/Corn 0", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Wiring>().value = 7;
        GameObject::Create("Shell", &root.transform());
    });
    EXPECT_FALSE(rt.LoadTemplate("Kernels/Missing"));
    Ref<GameObject> t = rt.LoadTemplate("Kernels/Corn 0");
    ASSERT_TRUE(t);
    EXPECT_EQ(rt.LoadTemplate("Kernels/Corn 0"), t);
    EXPECT_EQ(builds, 1);
    // The root is named after the part of the path behind the slash.
    EXPECT_EQ(t->name(), "Corn 0");
    EXPECT_TRUE(t->isTemplate());
    EXPECT_TRUE(t->transform().GetChild(0).gameObject().isTemplate());
    EXPECT_FALSE(t->GetComponent<Wiring>()->isActiveAndEnabled());
    EXPECT_EQ(rt.Find("Corn 0"), nullptr) << "templates are not in the scene";
    GameObject& live = rt.Instantiate(*t);
    EXPECT_FALSE(live.isTemplate());
    EXPECT_TRUE(live.GetComponent<Wiring>()->isActiveAndEnabled());
    EXPECT_EQ(live.GetComponent<Wiring>()->value, 7);
    rt.Destroy(*t);  // refused
    // Destruction waits for the end of the frame, so without running one the check below would
    // pass even if the destroy had been accepted.
    rt.RunFrames(1);
    EXPECT_TRUE(t);
}

TEST_F(Objects, ResponseListsCallInOrderWithFixedArgumentsAndSkipDestroyedTargets) {
    auto& a = GameObject::Create("A").AddComponent<Wiring>();
    auto& b = GameObject::Create("B").AddComponent<Wiring>();
    // Three ways to bind: Add passes on the invoked value, AddWithArgument passes its own stored
    // 100 instead, and AddNoArgs drops the value. Invoke(3) therefore gives a 3, b 100 and one
    // press.
    ResponseList<int> list;
    list.Add(Ref<Wiring>(a), &Wiring::Add);
    list.AddWithArgument(Ref<Wiring>(b), &Wiring::Add, 100);
    list.AddNoArgs(Ref<Wiring>(b), &Wiring::Press, "b.Press");
    list.Invoke(3);
    EXPECT_EQ(a.value, 3);
    EXPECT_EQ(b.value, 100);
    EXPECT_EQ(b.presses, 1);
    rt.Destroy(a.gameObject());
    // The plain reference a is dead after this frame and must not be read again; the list copes
    // because it holds handles.
    rt.RunFrames(1);
    list.Invoke(5);  // a's entry is skipped (and logged), b's still run
    EXPECT_EQ(b.value, 200);
    EXPECT_EQ(b.presses, 2);
}

TEST_F(Objects, FixedStepsFollowTheAccumulator) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& c = GameObject::Create("C").AddComponent<Counter>();
    rt.RunFrames(60);  // one second at 60 fps: 50 steps of 0.02 s, minus the first frame's start
    EXPECT_EQ(c.steps, 50);
    rt.set_fixedDeltaTime(0.01);
    // Another second at 0.01 s a step adds 100 steps to the 50.
    rt.RunSeconds(1.0);
    EXPECT_EQ(c.steps, 150);
    rt.Frame(5.0);  // a stall feeds at most a third of a second
    EXPECT_EQ(c.steps, 150 + 33);
    // The game clock takes the stall in full, 1 + 1 + 5 seconds, although physics was fed only a
    // third of a second of it, which is 33 steps of 0.01 s.
    EXPECT_NEAR(Time::time(), 7.0f, 1e-4f);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// A module made by another module's hook joins the frame without disturbing the loop that is
// calling the hooks (the module list may grow mid-loop).
template <int N>
struct Chained : RuntimeModule {
    int steps = 0;
    void PhysicsStep(float) override {
        ++steps;
        // Asks for the next module on each step; the first request makes it and later ones find
        // it. The bound at 12 also ends the template recursion, which would otherwise not stop at
        // compile time.
        if constexpr (N < 12) Runtime::Current().Module<Chained<N + 1>>();
    }
};

TEST(Modules, AHookMayMakeANewModule) {
    Runtime rt;
    rt.Module<Chained<0>>();
    rt.RunFrames(30);
    ASSERT_NE(rt.FindModule<Chained<12>>(), nullptr);
    // Thirty frames at 1/60 s are half a second, so 25 steps of 0.02 s. An exact count shows that
    // the growing list made the loop neither skip nor repeat the first module.
    EXPECT_EQ(rt.FindModule<Chained<0>>()->steps, 25);
    EXPECT_GT(rt.FindModule<Chained<12>>()->steps, 0);
}

// What each module saw of the others through the index while the runtime was torn down.
struct TeardownSightings {
    // Each flag starts as the opposite of what the test expects, so a destructor that did not run,
    // or did not record, fails the test.
    bool firstSawSecond = true;
    bool secondSawFirst = false;
    bool secondSawItself = true;
};

template <int N>
struct LooksAroundOnDestroy : RuntimeModule {
    // Must be set before teardown, as the destructor writes through it without a null check, and
    // what it points to must outlive the runtime.
    TeardownSightings* seen = nullptr;
    ~LooksAroundOnDestroy() override {
        const Runtime& rt = Runtime::Current();
        if constexpr (N == 0) {
            seen->firstSawSecond = rt.FindModule<LooksAroundOnDestroy<1>>() != nullptr;
        } else {
            seen->secondSawFirst = rt.FindModule<LooksAroundOnDestroy<0>>() != nullptr;
            seen->secondSawItself = rt.FindModule<LooksAroundOnDestroy<1>>() != nullptr;
        }
    }
};

TEST(Modules, AModuleGoneInTeardownCannotBeFoundByOneStillBeingDestroyed) {
    // Declared outside the inner block: the closing brace destroys the runtime, the module
    // destructors write here, and the checks read it afterwards.
    TeardownSightings seen;
    {
        Runtime rt;
        // The order of creation matters: modules are torn down newest first, so 1 goes while 0 is
        // still there to be found.
        rt.Module<LooksAroundOnDestroy<0>>().seen = &seen;
        rt.Module<LooksAroundOnDestroy<1>>().seen = &seen;
        rt.RunFrames(1);
    }
    EXPECT_TRUE(seen.secondSawFirst) << "the older module outlives the newer one";
    EXPECT_FALSE(seen.secondSawItself) << "a module leaves the index before its destructor runs";
    EXPECT_FALSE(seen.firstSawSecond) << "the newer module was already freed";
}

}  // namespace
}  // namespace pw

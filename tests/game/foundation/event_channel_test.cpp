// Event channels: registration rules, reverse-order raise, listeners that unregister or register
// from inside a raise, activity of listeners, scene reloads, and the payload of every kind.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/platform/log.h"
#include "game/foundation/channel_registry.h"
#include "game/foundation/game_assets.h"
#include "tests/game/foundation/channel_fixture.h"

namespace pw {
namespace {

using test::ChannelTest;
using Heard = std::vector<std::string>;

TEST_F(ChannelTest, RegistrationRules) {
    auto& a = AddListener("A");
    EXPECT_EQ(channel.listenerCount(), 1u);
    channel.RegisterListener(a);  // twice: still one entry
    EXPECT_EQ(channel.listenerCount(), 1u);

    auto& stranger = AddListener("Stranger", false);  // on an inactive object: not registered
    EXPECT_EQ(channel.listenerCount(), 1u);
    channel.UnregisterListener(stranger);  // not registered: nothing changes
    EXPECT_EQ(channel.listenerCount(), 1u);

    channel.Raise();
    EXPECT_EQ(heard, Heard({"A"}));
    channel.UnregisterListener(a);
    channel.Raise();
    EXPECT_EQ(heard, Heard({"A"}));
}

TEST_F(ChannelTest, LastRegisteredHearsFirst) {
    AddListener("A");
    AddListener("B");
    AddListener("C");
    channel.Raise();
    EXPECT_EQ(heard, Heard({"C", "B", "A"}));
}

TEST_F(ChannelTest, ResponseCallsItsBoundMethodsInBindingOrder) {
    auto& listener = AddListener("A");
    test::Hearer& extra = GameObject::Create("Extra").AddComponent<test::Hearer>();
    extra.heard = &heard;
    extra.label = "second";
    listener.Response.Add(Ref<test::Hearer>(&extra), &test::Hearer::Hear);
    channel.Raise();
    EXPECT_EQ(heard, Heard({"A", "second"}));
}

// Listeners A, B, C registered in that order (C hears first); one of them acts from its response.
struct RaiseCase {
    const char* name;
    const char* actor;       // the listener whose response acts
    const char* action;      // "deactivate self", "deactivate A", "enable D", "disable self"
    Heard first, second;     // heard during the first raise, then during a second one
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class ChannelRaiseChanges : public ChannelTest, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(ChannelRaiseChanges, ListenersSeeOnlyWhatTheWalkAllows) {
    const RaiseCase& c = GetParam();
    std::map<std::string, VoidEventListener*> listeners;
    for (const char* name : {"A", "B", "C"}) listeners[name] = &AddListener(name);
    auto& late = AddListener("D", false);
    listeners["D"] = &late;

    test::Hearer& actor = HearerOf(*listeners[c.actor]);
    const std::string action = c.action;
    actor.onHear = [&, action] {
        if (action == "deactivate self") actor.gameObject().SetActive(false);
        if (action == "disable self") listeners[actor.label]->set_enabled(false);
        if (action == "deactivate A") listeners["A"]->gameObject().SetActive(false);
        if (action == "enable D") late.gameObject().SetActive(true);
    };
    channel.Raise();
    EXPECT_EQ(heard, c.first);
    heard.clear();
    channel.Raise();
    EXPECT_EQ(heard, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelRaiseChanges,
    ::testing::Values(
        // Its own response removes it: it heard once; those registered before it still hear.
        RaiseCase{"SelfDeactivateFirstHearer", "C", "deactivate self", {"C", "B", "A"}, {"B", "A"}},
        RaiseCase{"SelfDeactivateMiddle", "B", "deactivate self", {"C", "B", "A"}, {"C", "A"}},
        RaiseCase{"SelfDisableLastHearer", "A", "disable self", {"C", "B", "A"}, {"C", "B"}},
        // Enabled from inside a response: not in this raise, first in the next.
        RaiseCase{"EnabledDuringRaise", "B", "enable D", {"C", "B", "A"}, {"D", "C", "B", "A"}},
        // Removing one still to be visited: it is not called, and nobody is called twice.
        RaiseCase{"RemovesAnotherBelow", "C", "deactivate A", {"C", "B"}, {"C", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTest, DisabledOrInactiveListenersHearNothingUntilEnabledAgain) {
    auto& a = AddListener("A");
    auto& b = AddListener("B", false);
    a.set_enabled(false);
    channel.Raise();
    EXPECT_TRUE(heard.empty());

    a.set_enabled(true);
    b.gameObject().SetActive(true);
    channel.Raise();
    // A registered again before B was: B is now the last registered and hears first.
    EXPECT_EQ(heard, Heard({"B", "A"}));
}

TEST_F(ChannelTest, ListenerUnderAnInactiveParentHearsNothing) {
    auto& a = AddListener("A");
    GameObject& parent = GameObject::Create("Parent");
    a.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    channel.Raise();
    EXPECT_TRUE(heard.empty());
    parent.SetActive(true);
    channel.Raise();
    EXPECT_EQ(heard, Heard({"A"}));
}

TEST_F(ChannelTest, ADestroyedListenerIsGone) {
    auto& a = AddListener("A");
    AddListener("B");
    Destroy(a.gameObject());
    rt.RunFrames(1);
    channel.Raise();
    EXPECT_EQ(heard, Heard({"B"}));
    EXPECT_EQ(channel.listenerCount(), 1u);
}

TEST_F(ChannelTest, AfterASceneReloadOnlyTheNewScenesListenersAreRegistered) {
    rt.RegisterScene(0, "Scene", [&] { AddListener("Scene listener"); });
    rt.LoadScene(0);
    rt.RunFrames(1);
    rt.LoadScene(0);
    rt.RunFrames(1);
    EXPECT_EQ(channel.listenerCount(), 1u);
    channel.Raise();
    EXPECT_EQ(heard, Heard({"Scene listener"}));
}

TEST_F(ChannelTest, ARaiseFromInsideAResponseReachesEveryoneOnceMore) {
    auto& a = AddListener("A");
    AddListener("B");
    HearerOf(a).onHear = [&] { channel.Raise(); };
    channel.Raise();
    EXPECT_EQ(heard, Heard({"B", "A", "B", "A"}));
}

// Each kind hands its payload to the response unchanged; the list kind hands the list itself.
class PayloadRecorder final : public Component {
public:
    std::vector<std::string> got;
    void Int(std::int32_t v) { got.push_back("int " + std::to_string(v)); }
    void Float(float v) { got.push_back("float " + std::to_string(v)); }
    void Bool(bool v) { got.push_back(v ? "bool true" : "bool false"); }
    void TransformOf(Ref<Transform> t) { got.push_back("transform " + (t ? t->gameObject().name() : "null")); }
    void List(TransformList& list) {
        got.push_back("list of " + std::to_string(list.size()));
        list.clear();  // the raiser sees this
    }
    void Vector(Vec3 v) { got.push_back("vec " + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z)); }
};

TEST_F(ChannelTest, EveryKindDeliversItsPayload) {
    // The run's registry outlives the scene objects, so the listeners can unregister at teardown.
    ChannelRegistry& registry = GameAssets::Get().channels;
    IntEvent& ints = registry.Get<IntEvent>("ints");
    FloatEvent& floats = registry.Get<FloatEvent>("floats");
    BoolEvent& bools = registry.Get<BoolEvent>("bools");
    TransformEvent& transforms = registry.Get<TransformEvent>("transforms");
    TransformListEvent& lists = registry.Get<TransformListEvent>("lists");
    Vector3Event& vectors = registry.Get<Vector3Event>("vectors");
    GameObject& host = GameObject::Create("Host");
    host.SetActive(false);
    auto& rec = host.AddComponent<PayloadRecorder>();
    const Ref<PayloadRecorder> r(&rec);
    auto& li = host.AddComponent<IntEventListener>();
    li.Event = &ints;
    li.Response.Add(r, &PayloadRecorder::Int);
    auto& lf = host.AddComponent<FloatEventListener>();
    lf.Event = &floats;
    lf.Response.Add(r, &PayloadRecorder::Float);
    auto& lb = host.AddComponent<BoolEventListener>();
    lb.Event = &bools;
    lb.Response.Add(r, &PayloadRecorder::Bool);
    auto& lt = host.AddComponent<TransformEventListener>();
    lt.Event = &transforms;
    lt.Response.Add(r, &PayloadRecorder::TransformOf);
    auto& ll = host.AddComponent<TransformListEventListener>();
    ll.Event = &lists;
    ll.Response.Add(r, &PayloadRecorder::List);
    auto& lv = host.AddComponent<Vector3EventListener>();
    lv.Event = &vectors;
    lv.Response.Add(r, &PayloadRecorder::Vector);
    host.SetActive(true);

    GameObject& kernel = GameObject::Create("Kernel");
    TransformList pile{Ref<Transform>(&kernel.transform()), Ref<Transform>(&host.transform())};
    ints.Raise(-7);
    floats.Raise(2.5f);
    bools.Raise(true);
    transforms.Raise(Ref<Transform>(&kernel.transform()));
    lists.Raise(pile);
    vectors.Raise(Vec3(1.0f, -2.0f, 3.5f));

    EXPECT_EQ(rec.got, Heard({"int -7", "float 2.500000", "bool true", "transform Kernel", "list of 2",
                              "vec 1.000000,-2.000000,3.500000"}));
    EXPECT_TRUE(pile.empty());
}

TEST_F(ChannelTest, ListenerWithoutAChannelWarnsAndHearsNothing) {
    LogCapture log;
    GameObject::Create("Orphan").AddComponent<VoidEventListener>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Orphan' has no channel"));
}

TEST(ChannelRegistry, OneChannelPerNameAndKindClashesAreErrors) {
    ChannelRegistry registry;
    VoidEvent& a = registry.Get<VoidEvent>("onMoneyChanged");
    EXPECT_EQ(&registry.Get<VoidEvent>("onMoneyChanged"), &a);
    EXPECT_NE(&registry.Get<VoidEvent>("onUpgradeMade"), &a);

    LogCapture log;
    IntEvent& clash = registry.Get<IntEvent>("onMoneyChanged");
    EXPECT_TRUE(log.ContainsAll(LogLevel::Error, {"onMoneyChanged", "VoidEvent", "IntEvent"}));
    EXPECT_EQ(&registry.Get<IntEvent>("onMoneyChanged"), &clash);
    EXPECT_EQ(registry.Find<VoidEvent>("onMoneyChanged"), &a);
    EXPECT_EQ(registry.Find<IntEvent>("onMoneyChanged"), nullptr);
}

}  // namespace
}  // namespace pw

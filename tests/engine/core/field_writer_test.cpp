// Component field descriptions as the scene dump writes them: every kind of field a component may
// hold comes out as the JSON a reader expects (floats with their short digits, handles as name and
// id, a handle to a destroyed object told apart from one never set), and the dump lists inactive
// objects with the transform first.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_json.h"
#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_dump.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// Written as its number, so Busy is expected as 1.
enum class Mood { Calm, Busy };

// Holds one field for each kind of value the writer must handle. A new field needs a member, a
// Field call and a row in the cases table at the same position, because the test compares the
// complete list of keys in order.
class Holder final : public Component {
public:
    int count = -3;
    // Larger than 32 bits can hold (at most 4,294,967,295 unsigned), so a narrowing on the way to
    // the JSON would change the number.
    std::int64_t big = 5'000'000'000;
    float ratio = 1.1f;
    double precise = 0.1;
    // JSON has no number for NaN or infinity, so this field and the next are expected as the
    // strings "NaN" and "-Infinity".
    float notANumber = std::numeric_limits<float>::quiet_NaN();
    float infinite = -std::numeric_limits<float>::infinity();
    bool flag = true;
    std::string label = "Level 2";
    Vec2 size{0.5f, 2.0f};
    Vec3 where{1.0f, -2.5f, 0.3f};
    Vec4 colour{1.0f, 0.55f, 0.0f, 1.0f};
    // Four components in memory, but expected as three numbers, all zero for the identity.
    Quat turn = QuatIdentity();
    Mood mood = Mood::Busy;
    WaitForSeconds wait{0.31f};
    Ref<GameObject> alive;
    Ref<Transform> aliveComponent;
    // Both this ref and the next read as null when the fields are written; only this one once
    // pointed at an object, and the output has to keep that difference.
    Ref<GameObject> dead;
    Ref<GameObject> never;
    Ref<GameObject> prefab;
    std::vector<int> levels{0, 2, 1};
    std::vector<Ref<GameObject>> targets;
    std::vector<std::vector<float>> nested{{1.5f}, {}};
    // The keys are ints and JSON object keys must be strings, so the map is expected as an array
    // of [key, value] pairs.
    std::map<int, std::string> pages{{0, "a"}, {3, "b"}};
    ResponseList<> onPress;

    void Press() {}

    void DescribeFields(FieldWriter& out) const override {
        out.Field("count", count);
        out.Field("big", big);
        out.Field("ratio", ratio);
        out.Field("precise", precise);
        out.Field("notANumber", notANumber);
        out.Field("infinite", infinite);
        out.Field("flag", flag);
        out.Field("label", label);
        out.Field("size", size);
        out.Field("where", where);
        out.Field("colour", colour);
        out.Field("turn", turn);
        out.Field("mood", mood);
        out.Field("wait", wait);
        out.Field("alive", alive);
        out.Field("aliveComponent", aliveComponent);
        out.Field("dead", dead);
        out.Field("never", never);
        out.Field("prefab", prefab);
        out.Field("levels", levels);
        out.Field("targets", targets);
        out.Field("nested", nested);
        out.Field("pages", pages);
        out.Field("onPress", onPress);
    }
};

class FieldWriterTest : public ::testing::Test {
protected:
    Runtime rt;
};

// Fills a Holder with refs in every state, lets one target be destroyed, then compares each
// field's JSON text and finally the order of the keys.
TEST_F(FieldWriterTest, EveryKindOfFieldIsWrittenAsItsJson) {
    GameObject& owner = GameObject::Create("Owner");
    Holder& holder = owner.AddComponent<Holder>();
    GameObject& box = GameObject::Create("Box");
    GameObject& gone = GameObject::Create("Gone");
    rt.RegisterTemplate("Things/Ring", [](GameObject&) {});
    const Ref<GameObject> ring = rt.LoadTemplate("Things/Ring");
    ASSERT_TRUE(ring);
    holder.alive = box;
    holder.aliveComponent = Ref<Transform>(&box.transform());
    holder.dead = gone;
    holder.prefab = ring;
    // The same live and doomed objects again inside a vector, showing that elements are written by
    // the same rules as single refs.
    holder.targets = {Ref<GameObject>(box), Ref<GameObject>(gone)};
    holder.onPress.AddNoArgs(Ref<Holder>(holder), &Holder::Press, "Holder.Press");
    // Destruction is deferred, so a frame has to run before the refs to this object turn null.
    // They are assigned beforehand, since a ref that never held the object would be written as
    // null instead of as destroyed.
    Destroy(gone);
    rt.RunFrames(1);
    ASSERT_FALSE(holder.dead) << "the object is gone by now";

    const Json fields = DescribeFieldsJson(holder);
    // A brace list made up only of pairs that start with a string becomes a JSON object. Where an
    // array is wanted around such values, the table says so with Json::array or parses the text.
    const Json boxRef = {{"name", "Box"}, {"id", box.id()}};
    const Json destroyed = {{"destroyed", true}};
    const struct {
        const char* field;
        Json expected;
    } cases[] = {
        {"count", -3},
        {"big", 5'000'000'000},
        {"ratio", Json::parse("1.1")},  // the float's short digits, not 1.100000023841858
        {"precise", 0.1},
        {"notANumber", "NaN"},
        {"infinite", "-Infinity"},
        {"flag", true},
        {"label", "Level 2"},
        {"size", Json::parse("[0.5, 2.0]")},
        {"where", Json::parse("[1.0, -2.5, 0.3]")},
        {"colour", Json::parse("[1.0, 0.55, 0.0, 1.0]")},
        {"turn", Json::parse("[0.0, 0.0, 0.0]")},
        {"mood", 1},
        {"wait", Json::parse("0.31")},
        {"alive", boxRef},
        {"aliveComponent", {{"name", "Box"}, {"id", box.id()}, {"component", "Transform"}}},
        {"dead", destroyed},
        {"never", nullptr},
        {"prefab", {{"name", "Ring"}, {"id", ring->id()}, {"template", true}}},
        {"levels", Json::parse("[0, 2, 1]")},
        {"targets", Json::array({boxRef, destroyed})},
        {"nested", Json::parse("[[1.5], []]")},
        {"pages", Json::parse(R"([[0, "a"], [3, "b"]])")},
        {"onPress",
         Json::array({{{"target", {{"name", "Owner"}, {"id", owner.id()}, {"component", "Holder"}}},
                       {"call", "Holder.Press"}}})},
    };
    std::vector<std::string> order;
    for (const auto& c : cases) {
        order.push_back(c.field);
        ASSERT_TRUE(fields.contains(c.field)) << c.field;
        // Comparing text is stricter than comparing values: the library treats 2 and 2.0 as equal
        // numbers, but their dumps differ, so a float that lost its ".0" is caught here.
        EXPECT_EQ(fields[c.field].dump(), c.expected.dump()) << c.field;
    }
    std::vector<std::string> written;
    // This works because ordered_json keeps insertion order; the library's default json type sorts
    // its keys and would hide the order of the Field calls.
    for (auto it = fields.begin(); it != fields.end(); ++it) written.push_back(it.key());
    EXPECT_EQ(written, order) << "fields keep the order the component names them in";
}

TEST_F(FieldWriterTest, TheSceneDumpListsInactiveObjectsAndEachComponentWithItsFields) {
    GameObject& panel = GameObject::Create("Panel");
    GameObject& child = GameObject::Create("Child", &panel.transform());
    // The parent stays at the origin, so the object's position and the Transform's localPosition
    // are both expected as [0.0,1.1,0.0].
    child.transform().SetLocalPosition(Vec3(0.0f, 1.1f, 0.0f));
    Holder& holder = child.AddComponent<Holder>();
    // The component's own switch is separate from the panel's: the entry must show enabled as
    // false, while the child keeps activeSelf true and is inactive only through its parent.
    holder.set_enabled(false);
    panel.SetActive(false);
    rt.RunFrames(1);

    const Json dump = DumpScene(rt);
    const Json* found = nullptr;
    for (const Json& o : dump["objects"])
        if (o["name"] == "Child") found = &o;
    ASSERT_NE(found, nullptr) << "an object inactive in the hierarchy is still a live object of the scene";
    const Json& o = *found;
    EXPECT_EQ(o["parent"], panel.id());
    EXPECT_EQ(o["activeSelf"], true);
    EXPECT_EQ(o["activeInHierarchy"], false);
    EXPECT_EQ(o["position"].dump(), "[0.0,1.1,0.0]");
    // The Transform that comes with the object plus the added Holder, in that order.
    ASSERT_EQ(o["components"].size(), 2u);
    EXPECT_EQ(o["components"][0]["type"], "Transform");
    EXPECT_EQ(o["components"][0]["fields"]["localPosition"].dump(), "[0.0,1.1,0.0]");
    const Json& entry = o["components"][1];
    EXPECT_EQ(entry["type"], "Holder");
    EXPECT_EQ(entry["id"], holder.id());
    EXPECT_EQ(entry["enabled"], false);
    EXPECT_EQ(entry["fields"], DescribeFieldsJson(holder));
}

}  // namespace
}  // namespace pw

// The module framework: start-up order across modules, duplicates brought by a reloaded first
// scene, the module log's prefix and switch, and OVSingleton's Instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "sdk/tools/ov_debug_settings.h"
#include "sdk/tools/ov_event.h"
#include "sdk/tools/ov_module_template.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::test {
namespace {

// The two recording modules write each framework call they receive into one shared list of lines,
// and the fixture registers a scene that creates First and then Second. A test loads that scene,
// runs frames so that pending starts and removals take place, and compares the list with the
// expected order. The list is static and outlives a test, so SetUp empties it. The singleton tests
// use Thing instead, and read from a LogCapture what Instance reported.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The event is global while the modules belong to one test's runtime: a handler left behind by a
// destroyed module would run with a dangling this.
inline OVEvent<> Ping;

template <class T>
class Recording : public OVModuleMain<T> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    Vec4 LogColor() const override { return Vec4(1.0f, 0.0f, 0.0f, 1.0f); }
    // The base class depends on T, so its members are found only through this->.
    void InitializeCallbacks() override {
        Journal().push_back(this->ModuleName() + " callbacks");
        this->Subscribe(Ping, [this] { Journal().push_back(this->ModuleName() + " ping"); });
    }
    void OnAwake() override { Journal().push_back(this->ModuleName() + " awake"); }
    void OnStart() override { Journal().push_back(this->ModuleName() + " start"); }
    void Initialize() override {}
};
class First final : public Recording<First> {
public:
    std::string ModuleName() const override { return "First"; }
};
class Second final : public Recording<Second> {
public:
    // Journal lines carry these spaces as they are: "  Second  awake" has the name's trailing
    // space and then the line's own. The log prefix is expected trimmed, as [OV Second].
    std::string ModuleName() const override { return "  Second "; }
};

class Thing final : public OVSingleton<Thing> {};

class ModuleFramework : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        runtime.RegisterScene(0, "First scene", [] {
            GameObject::Create("First").AddComponent<First>();
            GameObject::Create("Second").AddComponent<Second>();
        });
    }
    size_t Count(const std::string& line) const { return static_cast<size_t>(std::count(Journal().begin(), Journal().end(), line)); }
    // Each test gets a new fixture object, and so a runtime of its own.
    Runtime runtime;
};

TEST_F(ModuleFramework, EveryModuleIsCreatedBeforeAnyStartsAndAReloadLeavesOneOfEach) {
    // The capture has to exist before the load, or the version line would be missed.
    LogCapture log;
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    // Callbacks and awake run in pairs, module by module, and both starts follow the last awake,
    // so a start can count on the other module being there.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"First callbacks", "First awake", "  Second  callbacks",
                                                   "  Second  awake", "First start", "  Second  start"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OV First] Version : 3.1"));

    for (int reload = 0; reload < 2; ++reload) {
        runtime.LoadScene(0);
        runtime.RunFrames(2);
    }
    EXPECT_EQ(runtime.FindObjectsOfType<First>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<Second>().size(), 1u);
    EXPECT_EQ(Count("First callbacks"), 1u);
    EXPECT_EQ(Count("First start"), 1u) << "a duplicate never starts";
    size_t already = 0;
    // The comparison adds 1 for a line that holds the text and 0 otherwise: two reloads with one
    // duplicate First each give 2.
    for (const auto& line : log.Lines()) already += line.text.find("[OV First] Module already initialized") != std::string::npos;
    EXPECT_EQ(already, 2u);

    // Emptied so that only answers to Ping remain; a duplicate still subscribed would add a second
    // line.
    Journal().clear();
    Ping.Raise();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"First ping", "  Second  ping"})) << "each handler once";
}

TEST_F(ModuleFramework, AModuleThatIsGoneNoLongerHearsItsHub) {
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    runtime.Destroy(runtime.FindObjectOfType<First>()->gameObject());
    // A frame passes before the raise, so the handler need not be gone by the time Destroy
    // returns.
    runtime.RunFrames(1);
    Journal().clear();
    Ping.Raise();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"  Second  ping"}));
}

TEST_F(ModuleFramework, TheLogCarriesTheTrimmedNameAndColourAndObeysItsSwitch) {
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    Second& second = *runtime.FindObjectOfType<Second>();
    {
        LogCapture log;
        second.Log("hello");
        second.LogWarning("careful");
        second.LogError("broken");
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 3u);
        // The colour (1, 0, 0) becomes #FF0000. Only the plain message gets the colour tag; the
        // warning and the error below go out without it.
        EXPECT_EQ(lines[0].text, "<color=#FF0000>[OV Second] hello</color>");
        EXPECT_EQ(lines[1].level, LogLevel::Warning);
        EXPECT_EQ(lines[1].text, "[OV Second] careful");
        EXPECT_EQ(lines[2].level, LogLevel::Error);
        EXPECT_EQ(lines[2].text, "[OV Second] broken");
    }
    // The store hands out a reference to the settings it keeps, so this write reaches the module's
    // later calls, and even errors fall silent.
    OVSettingsStore::Get().LoadOrMake<OVDebugSettings>().logEnabled = false;
    LogCapture log;
    second.Log("hello");
    second.LogWarning("careful");
    second.LogError("broken");
    EXPECT_TRUE(log.Lines().empty());
    // The switch is still off, yet both direct lines arrive: it holds for the module's methods and
    // not for OVDebug::Log. A Vec4 is turned into hex, a colour name goes into the tag unchanged.
    OVDebug::Log("direct", Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    OVDebug::Log("named", "yellow");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#00FF00>direct</color>");
    EXPECT_EQ(log.Lines()[1].text, "<color=yellow>named</color>");
}

TEST_F(ModuleFramework, InstanceMakesANamedSurvivorOnceAndFindsItAgainAfterItIsGone) {
    LogCapture log;
    Thing& made = Thing::Instance();
    EXPECT_EQ(made.gameObject().name(), "~pw::test::(anonymous namespace)::Thing");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OVSingleton] An instance of pw::test::(anonymous namespace)::Thing is needed in the scene, so '~pw::test::(anonymous namespace)::Thing"));
    log.Clear();
    EXPECT_EQ(&Thing::Instance(), &made);
    EXPECT_TRUE(log.Lines().empty()) << "a held instance is returned without a word";

    runtime.RegisterScene(1, "Other", [] {});
    runtime.LoadScene(1);
    runtime.RunFrames(1);
    EXPECT_EQ(&Thing::Instance(), &made) << "it survives scene loads";

    runtime.Destroy(made.gameObject());
    runtime.RunFrames(1);
    // With the made instance gone, Instance has to search the scene again and take this one,
    // rather than return the old pointer or make another.
    GameObject::Create("Placed").AddComponent<Thing>();
    log.Clear();
    EXPECT_EQ(Thing::Instance().gameObject().name(), "Placed");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[OVSingleton] Using instance already created: Placed"));
}

TEST_F(ModuleFramework, TwoSingletonsInTheSceneAreReportedAndTheFirstIsKept) {
    Thing& first = GameObject::Create("A").AddComponent<Thing>();
    GameObject::Create("B").AddComponent<Thing>();
    LogCapture log;
    EXPECT_EQ(&Thing::Instance(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[OVSingleton] Something went really wrong  - there should never be more than 1 singleton! "
                             "Reopenning the scene might fix it."));
    runtime.Destroy(first.gameObject());
    runtime.Destroy(runtime.Find("B")->GetComponent<Thing>()->gameObject());
    runtime.RunFrames(1);
}

}  // namespace
}  // namespace pw::test

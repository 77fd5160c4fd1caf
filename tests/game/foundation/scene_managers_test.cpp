// The scene's managers: level choice and placement, the game manager's pop list, swipe call and
// borders, the sound cues, and the save components over the data directory.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <set>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/upgrade_data.h"
#include "sdk/services/social_platform.h"
#include "tests/game/foundation/test_support.h"

namespace pw {
namespace {

// Runs the scene's managers on a fresh Runtime with an in-memory settings store, which the base
// fixture installs as the current one for each test. Derived fixtures add a game manager wired to
// a listening counter, a sound manager with two sources, or a data directory in a scratch folder.
// Managers that take their settings when they wake are configured on an inactive object, and
// activating it is the step under test. Results are read back from the scene, the log, the
// recorded sound plays and the recorded social platform calls.
class ManagersTest : public ::testing::Test {
protected:
    ManagersTest() {
        PlayerPrefs::SetCurrent(prefs.get());
        // The recorded calls are static and outlive a test, so they are cleared here; the
        // start-once test relies on finding the list empty.
        services::SocialPlatform::Reset();
    }
    // The body runs before the members are destroyed, so the static pointer is cleared while the
    // store it points to still exists.
    ~ManagersTest() override { PlayerPrefs::SetCurrent(nullptr); }

    // Declared before the runtime, so it is destroyed after it.
    std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::InMemory();
    Runtime rt;
};

// ---- Level choice ----------------------------------------------------------------------

struct LevelCase {
    int stored;  // "Level": levels passed; -1 stands for a key never written
    int levelCount;
    int level;
};

// Failures and test lists show the case's values, not raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "stored " << c.stored << ", " << c.levelCount << " levels, expects level " << c.level;
}

class LevelChoice : public ManagersTest, public ::testing::WithParamInterface<LevelCase> {};

// The level is the remainder of the levels passed by the count, plus one. With 7 passed of 5, 7 %
// 5 = 2 gives level 3; with 4 passed it gives level 5.
TEST_P(LevelChoice, StoredLevelsPassedPickTheTemplate) {
    const LevelCase c = GetParam();
    if (c.stored >= 0) prefs->SetInt("Level", c.stored);
    // Five templates cover the largest count among the cases. Their setup is empty because only
    // the name and the position are checked.
    for (int n = 1; n <= 5; ++n) {
        rt.RegisterTemplate("Levels/Level " + std::to_string(n), [](GameObject&) {});
    }
    // Set away from 60 first, so the 60 expected below can only come from the manager.
    Application::SetTargetFrameRate(-1);
    // The counter is compared as a difference, so releases made before the manager wakes do not
    // matter.
    const int releasesBefore = rt.releaseUnusedAssetsCalls();

    GameObject& go = GameObject::Create("LevelManager");
    // On an active object the manager would wake inside AddComponent and choose a level before
    // levelCount is assigned.
    go.SetActive(false);
    go.AddComponent<LevelManager>().levelCount = c.levelCount;
    go.SetActive(true);

    ASSERT_TRUE(LevelManager::instance);
    EXPECT_EQ(LevelManager::instance->level, c.level);
    const std::string name = "Level " + std::to_string(c.level);
    ASSERT_TRUE(LevelManager::instance->levelPrefab());
    // The template is registered under a folder path, but its own name is just the last part, such
    // as "Level 3".
    EXPECT_EQ(LevelManager::instance->levelPrefab()->name(), name);
    // Exactly one level placed, at the origin.
    int placed = 0;
    // The prefix ends in a space, so the "LevelManager" object is not counted as a placed level.
    for (GameObject* object : rt.SceneObjects()) {
        if (object->name().rfind("Level ", 0) != 0) continue;
        ++placed;
        EXPECT_EQ(object->name(), CopyName(name));
        EXPECT_EQ(object->transform().position(), Vec3(0.0f));
    }
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(rt.releaseUnusedAssetsCalls(), releasesBefore + 1);
}

// A count of 5 covers the start, the last template and the wrap: 4 gives 5, 5 gives 1, 7 gives 3.
// Counts of 1 and 0 both lead to level 1 whatever was passed.
INSTANTIATE_TEST_SUITE_P(Cases, LevelChoice,
                         ::testing::Values(LevelCase{-1, 5, 1},  // a new player
                                           LevelCase{0, 5, 1}, LevelCase{4, 5, 5},
                                           LevelCase{5, 5, 1},  // past the last template: round again
                                           LevelCase{7, 5, 3},
                                           LevelCase{-4, 5, 1},  // a damaged setting
                                           LevelCase{3, 1, 1}, LevelCase{3, 0, 1}),  // a bad count is 1
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so a minus sign becomes a word: 7 of 5 reads
                             // "Passed7Of5" and -1 reads "UnsetOf5".
                             const LevelCase& c = info.param;
                             const std::string stored = c.stored == -1 ? "Unset"
                                                        : c.stored < 0  ? "Negative"
                                                                        : "Passed" + std::to_string(c.stored);
                             return stored + "Of" + std::to_string(c.levelCount);
                         });

// No template is registered in this runtime and nothing is stored, so the manager looks for level
// 1 and fails. The capture has to start first, because the lookup happens inside AddComponent.
TEST_F(ManagersTest, MissingLevelTemplateIsLoggedAndPlacesNothing) {
    LogCapture log;
    GameObject::Create("LevelManager").AddComponent<LevelManager>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/Level 1"));
    EXPECT_FALSE(LevelManager::instance->levelPrefab());
    // The one object left in the scene is the manager's own.
    EXPECT_EQ(rt.SceneObjects().size(), 1u);
}

// ---- Game manager ----------------------------------------------------------------------

class SwipeCounter final : public Component {
public:
    int calls = 0;
    void OnSwiperNeeded() { ++calls; }
};

// Builds the path a swipe call takes: the manager raises the channel, the listener on the same
// object hears it, and its response bumps the counter. The object stays inactive until all of it
// is wired, so the listener is enabled with its Event already set.
class GManagerTest : public ManagersTest {
protected:
    GManagerTest() {
        GameObject& go = GameObject::Create("GameManager");
        go.SetActive(false);
        manager = &go.AddComponent<GManager>();
        manager->onSwiperNeeded = &GameAssets::Get().channels.Get<VoidEvent>("onSwiperNeeded");
        auto& listener = go.AddComponent<VoidEventListener>();
        listener.Event = manager->onSwiperNeeded;
        counter = &go.AddComponent<SwipeCounter>();
        listener.Response.Add(Ref<SwipeCounter>(counter), &SwipeCounter::OnSwiperNeeded);
        go.SetActive(true);
    }
    // Each call makes a new object, so two kernels are never the same list entry even though they
    // share a name.
    Transform& Kernel() { return GameObject::Create("Kernel").transform(); }

    GManager* manager = nullptr;
    SwipeCounter* counter = nullptr;
};

// The call depends on the list reaching 150 entries and repeats for each pop from there on, so the
// counter reads 0, 1 and 2 after pops 149, 150 and 151.
TEST_F(GManagerTest, TheHundredAndFiftiethPopCallsForASwipeAndEveryLaterOneAgain) {
    std::vector<int> callsAfter;  // swipe calls after pop 149, 150, 151
    for (int pop = 1; pop <= 151; ++pop) {
        manager->AddPop(Kernel());
        if (pop >= 149) callsAfter.push_back(counter->calls);
    }
    EXPECT_EQ(callsAfter, (std::vector<int>{0, 1, 2}));

    // One leaves the plate: the next pop brings the count back to 151 and calls again.
    manager->RemoveCorn(*manager->popList().front(), true);
    EXPECT_EQ(manager->popList().size(), 150u);
    manager->AddPop(Kernel());
    // The total goes from 2 to 3 over a removal and a pop, so the removal itself makes no call.
    EXPECT_EQ(counter->calls, 3);
}

// The list starts as a, b, a. Removing a with the flag false leaves all three; with the flag true
// only the first a goes, leaving b, a. Had the last one been taken, the order would be a, b.
TEST_F(GManagerTest, RemoveCornTakesTheFirstEntryOnlyAndOnlyWhenPopped) {
    Transform& a = Kernel();
    Transform& b = Kernel();
    manager->AddPop(a);
    manager->AddPop(b);
    manager->AddPop(a);  // no duplicate check

    manager->RemoveCorn(a, false);
    EXPECT_EQ(manager->popList().size(), 3u);
    manager->RemoveCorn(a, true);
    ASSERT_EQ(manager->popList().size(), 2u);
    EXPECT_EQ(manager->popList()[0].get(), &b);
    EXPECT_EQ(manager->popList()[1].get(), &a);
    manager->RemoveCorn(Kernel(), true);  // not on the list
    EXPECT_EQ(manager->popList().size(), 2u);
}

// False puts the borders on layer 11 and true puts them back on layer 0. Both directions are
// checked, since new objects might already be on one of the two layers.
TEST_F(GManagerTest, BordersSwitchBetweenTheHoldingAndThePassingLayer) {
    GameObject& left = GameObject::Create("Left");
    GameObject& right = GameObject::Create("Right");
    manager->borders = {Ref<GameObject>(&left), Ref<GameObject>(&right)};
    manager->SetBorders(false);
    EXPECT_EQ(left.layer(), 11);
    EXPECT_EQ(right.layer(), 11);
    manager->SetBorders(true);
    EXPECT_EQ(left.layer(), 0);
    EXPECT_EQ(right.layer(), 0);

    LogCapture log;
    manager->borders = {Ref<GameObject>(&left)};  // a scene missing a border: logged, no crash
    manager->SetBorders(false);
    EXPECT_EQ(left.layer(), 11);
    // Borders are numbered from 0 in the message, so "border 1" is the absent second one. The
    // first is still switched.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "border 1"));
}

TEST_F(GManagerTest, SocialPlatformStartsOnceBeforeTheFirstFrameAcrossReloads) {
    // Assigned after the manager was created and still picked up, because the id is read when the
    // first frame runs and not on creation.
    manager->socialAppId = "123456789012345";
    EXPECT_TRUE(services::SocialPlatform::Calls().empty());  // not during creation
    EXPECT_EQ(manager->moneyMultiplier, 1.0f);
    rt.RunFrames(1);
    ASSERT_EQ(services::SocialPlatform::Calls().size(), 1u);
    EXPECT_EQ(services::SocialPlatform::Calls()[0].appId, "123456789012345");
    EXPECT_EQ(services::SocialPlatform::Calls()[0].locale, "en_US");

    // A second game manager (the next level's) does not start the SDK again.
    GameObject::Create("Next GameManager").AddComponent<GManager>();
    // Gives the second manager its own first frame, the moment at which it would make the call.
    rt.RunFrames(1);
    EXPECT_EQ(services::SocialPlatform::Calls().size(), 1u);
}

// ---- Sound cues --------------------------------------------------------------------------

class SoundTest : public ManagersTest {
protected:
    // The clips are synthesized, so no sound files are needed, and the tests tell them apart by
    // name. The pop list stays empty here; tests that need pop clips fill it themselves.
    SoundTest() {
        GameObject& go = GameObject::Create("SoundManager");
        sound = &go.AddComponent<SoundManager>();
        sound->popSource = Ref<AudioSource>(&GameObject::Create("Pop Source").AddComponent<AudioSource>());
        sound->packageSource = Ref<AudioSource>(&GameObject::Create("Package Source").AddComponent<AudioSource>());
        sound->pourClip = synth::Pour("Pour", 0.8f);
        sound->packageClip = synth::Pop("Package", 0.4f);
        sound->mergeClip = synth::Tone("Merge", 660.0f, 0.3f);
    }
    // Dereferences the recording backend directly, so it needs a runtime whose audio system
    // records plays.
    RecordingAudioBackend& rec() { return *rt.Module<AudioSystem>().recording(); }

    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, ASinglePopClipIsAlwaysTheOnePlayed) {
    sound->clips = {synth::Pop("Only pop")};
    for (int i = 0; i < 5; ++i) sound->PlaySound();
    EXPECT_EQ(rec().ClipNames(), std::vector<std::string>(5, "Only pop"));
    for (const AudioRecord& r : rec().records()) EXPECT_EQ(r.play.sourceName, "Pop Source");
}

// The fixed seed makes the draws repeatable. With an even choice among three clips, the chance
// that 60 draws miss one of them is about 3 x (2/3)^60, below one in ten billion. Only the set of
// names is compared, not their order.
TEST_F(SoundTest, PopsChooseAmongEveryClip) {
    Random::Engine().Seed(42);
    sound->clips = {synth::Pop("Pop 1"), synth::Pop("Pop 2"), synth::Pop("Pop 3")};
    for (int i = 0; i < 60; ++i) sound->PlaySound();
    const std::vector<std::string> names = rec().ClipNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"Pop 1", "Pop 2", "Pop 3"}));
}

// No frame runs between the calls, so each new sound starts while the one before it is still
// playing. Three plays give two cut-offs; the last one, the merge, is not cut.
TEST_F(SoundTest, BoxMergeAndPourShareOneSourceAndCutEachOtherOff) {
    sound->PlayPour();
    sound->PlayPackage();
    sound->PlayMerge();
    EXPECT_EQ(rec().ClipNames(), (std::vector<std::string>{"Pour", "Package", "Merge"}));
    for (const AudioRecord& r : rec().records()) EXPECT_EQ(r.play.sourceName, "Package Source");
    const auto cut = rec().CutOffPlays();
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].clipName, "Pour");
    EXPECT_EQ(cut[1].clipName, "Package");
}

// Each call fails for a different reason: an empty clip list, a null clip, then a null source. The
// clip is supplied before the last call so that only the source is missing. Each gives one warning
// and no play.
TEST_F(SoundTest, MissingClipsOrSourcesAreWarningsNotCrashes) {
    LogCapture log;
    sound->PlaySound();  // no pop clips
    sound->packageClip = nullptr;
    sound->PlayPackage();
    sound->popSource = nullptr;
    sound->clips = {synth::Pop("Pop")};
    sound->PlaySound();
    EXPECT_TRUE(rec().records().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

// ---- Save components ---------------------------------------------------------------------

class SaveComponentsTest : public ManagersTest {
protected:
    // The folder member is built before this body runs, so its path is ready, and the directory is
    // set before a test creates a save component.
    SaveComponentsTest() { SetDataDirectory(folder.str()); }
    // Resets the directory before the folder member deletes itself, so the setting does not
    // outlive the folder.
    ~SaveComponentsTest() override { ResetDataDirectory(); }
    test::TempFolder folder;
};

TEST_F(SaveComponentsTest, ControllerSavesAndLoadsThroughTheManagerInTheDataDirectory) {
    GameObject& go = GameObject::Create("SaveManager");
    go.AddComponent<SaveManager>();
    go.AddComponent<SaveController>();
    ASSERT_TRUE(SaveController::instance);

    UpgradeData speed("SpeedUpgrade");
    speed.value = 1.1f;
    speed.cost = 40;
    SaveController::instance->SaveData(speed);
    speed.cost = 60;
    SaveController::instance->SaveData(speed);  // the second state replaces the first
    // The file takes the name given to the data object, plus the extension.
    EXPECT_EQ(std::filesystem::directory_iterator(folder.str())->path().filename(), "SpeedUpgrade.qrvs");

    // A separate object with the same name gets the saved state, so data is matched by name and
    // not by object.
    UpgradeData loaded("SpeedUpgrade");
    SaveController::instance->LoadData(loaded);
    EXPECT_EQ(loaded.cost, 60);
    // Compared exactly: 1.1 has no exact binary form, so a format that rounded it would fail here.
    EXPECT_EQ(loaded.value, 1.1f);

    UpgradeData fresh("NeverSaved");  // no file: keeps its values, logs nothing
    fresh.cost = 7;
    LogCapture log;
    SaveController::instance->LoadData(fresh);
    EXPECT_EQ(fresh.cost, 7);
    EXPECT_TRUE(log.Lines().empty());
}

// The controller is present but has no manager to pass the data to. Saving and loading each log
// one error, and the scratch folder stays empty.
TEST_F(SaveComponentsTest, WithoutASaveManagerNothingIsWrittenAndTheCallIsLogged) {
    GameObject::Create("SaveController").AddComponent<SaveController>();
    UpgradeData speed("SpeedUpgrade");
    LogCapture log;
    SaveController::instance->SaveData(speed);
    SaveController::instance->LoadData(speed);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.str()));
}

TEST_F(SaveComponentsTest, ADestroyedManagerNoLongerAnswersItsInstance) {
    GameObject& go = GameObject::Create("SaveManager");
    go.AddComponent<SaveManager>();
    ASSERT_TRUE(SaveManager::instance);
    Destroy(go);
    // The frame lets the destruction go through before the instance is read again.
    rt.RunFrames(1);
    EXPECT_FALSE(SaveManager::instance);
}

}  // namespace
}  // namespace pw

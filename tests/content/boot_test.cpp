// The game booted headless from its content: the opening scene hands over to the game scene, the
// managers are reachable from the first frame, the level follows the stored count, a first launch
// writes no save files and keeps the editor values, and a reload leaves no stale manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/levels/levels.h"
#include "content/scenes/channel_names.h"
#include "content/scenes/game_content.h"
#include "content/scenes/game_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/platform/advertising_id.h"
#include "engine/platform/application.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/world_text.h"
#include "game/ads/interstial_manager.h"
#include "game/economy/daily_reward_controller.h"
#include "game/economy/money_manager.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/upgrade_data.h"
#include "game/production/dispenser_controller.h"
#include "game/production/gate_controller.h"
#include "game/production/rod.h"
#include "sdk/services/analytics_service.h"
#include "sdk/services/social_platform.h"
#include "tests/support/geolocation_stub.h"

namespace pw {
namespace {

// Looks at the managers in the game scene's first frame, before any per-frame step.
class FirstFrameProbe final : public Component {
public:
    inline static bool sawEveryManager = false;
    void Start() override {
        sawEveryManager = GManager::instance && LevelManager::instance && SoundManager::instance &&
                          SaveManager::instance && SaveController::instance && MoneyManager::instance &&
                          InterstialManager::instance;
    }
};

class BootTest : public ::testing::Test {
protected:
    BootTest() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("pw_boot_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        SetDataDirectory(dataDir);
        PlayerPrefs::SetCurrent(prefs.get());
        services::SocialPlatform::Reset();
        Application::SetTargetFrameRate(-1);
    }
    ~BootTest() override {
        PlayerPrefs::SetCurrent(nullptr);
        ResetDataDirectory();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Boots and runs through the opening until the game scene has had its first frame.
    void BootToGameScene() {
        content::BootGame(rt);
        for (int i = 0; i < 600 && rt.activeSceneIndex() != content::kGameScene; ++i) rt.RunFrames(1);
        rt.RunFrames(1);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::InMemory();
    Runtime rt;
    test::GeolocationStub geolocation;
};

TEST_F(BootTest, OpeningHandsOverToTheGameSceneAfterTwoSeconds) {
    content::BootGame(rt);
    rt.RunFrames(1);  // the opening's first frame: its wait starts
    EXPECT_EQ(rt.activeSceneIndex(), content::kOpeningScene);
    rt.RunFrames(120);  // 2 s later the wait is over and the game scene is asked for
    EXPECT_EQ(rt.activeSceneIndex(), content::kOpeningScene);
    rt.RunFrames(1);  // it takes effect at the start of the next frame
    EXPECT_EQ(rt.activeSceneIndex(), content::kGameScene);
}

TEST_F(BootTest, FirstLaunchReachesTheGameSceneWithEveryManagerAndTheStartUpCalls) {
    content::BootGame(rt);
    // The game scene as content builds it, with a probe that looks at the managers in its first frame.
    const content::GameSounds sounds = content::MakeGameSounds();
    rt.RegisterScene(content::kGameScene, "Game", [&sounds] {
        content::BuildGameScene(sounds);
        GameObject::Create("Probe").AddComponent<FirstFrameProbe>();
    });
    FirstFrameProbe::sawEveryManager = false;
    LogCapture log;
    for (int i = 0; i < 600 && rt.activeSceneIndex() != content::kGameScene; ++i) rt.RunFrames(1);
    rt.RunFrames(1);

    EXPECT_TRUE(FirstFrameProbe::sawEveryManager);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_GE(rt.releaseUnusedAssetsCalls(), 1);
    ASSERT_EQ(services::SocialPlatform::Calls().size(), 1u);
    EXPECT_EQ(services::SocialPlatform::Calls()[0].locale, "en_US");
    const std::string appId = services::SocialPlatform::Calls()[0].appId;
    EXPECT_EQ(appId.size(), 15u);
    EXPECT_EQ(appId.find_first_not_of("0123456789"), std::string::npos);

    // First launch: level 1, no save file written, the assets as the editor made them.
    EXPECT_EQ(LevelManager::instance->level, 1);
    EXPECT_NE(rt.Find(CopyName("Level 1")), nullptr);
    EXPECT_EQ(prefs->GetInt("Level"), 0);
    // Nothing of the player's: only the toolkit's own files (the analytics service's call log, the
    // device's id the ad module hands its network, the attribution stand-in's record, the stored
    // launch bookkeeping).
    if (std::filesystem::exists(dataDir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == services::AnalyticsService::kCallFile || name == "device-id" || name == kAdvertisingIdFile ||
                        name == "attribution-events.jsonl" || name.rfind("prefs.json", 0) == 0)
                << name;
        }
    }
    AssetDatabase editor;
    editor.LoadEditorValues(content::DefaultDataFolder());
    const UpgradeData* income = GManager::instance->incomeData;
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(DumpCompact(income->ToJson()), DumpCompact(editor.Get<UpgradeData>(income->name).ToJson()));
    // The managers share the run's channels and assets.
    EXPECT_EQ(MoneyManager::instance->onMoneyChanged,
              GameAssets::Get().channels.Find<VoidEvent>(content::channels::kMoneyChanged));
    EXPECT_EQ(income, GameAssets::Get().assets.Find<UpgradeData>(income->name));
}

class LevelFromStore : public BootTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LevelFromStore, TheStoredCountOfPassedLevelsPicksTheLevel) {
    const auto [passed, level] = GetParam();
    prefs->SetInt("Level", passed);
    BootToGameScene();
    ASSERT_TRUE(LevelManager::instance);
    EXPECT_EQ(LevelManager::instance->level, level);
    const std::string name = CopyName("Level " + std::to_string(level));
    int levels = 0;
    for (GameObject* go : rt.SceneObjects()) levels += go->name().rfind("Level ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(levels, 1);
    EXPECT_NE(rt.Find(name), nullptr);
}

static_assert(content::kLevelCount == 10, "the cases below assume ten levels");
INSTANTIATE_TEST_SUITE_P(Cases, LevelFromStore,
                         ::testing::Values(std::pair{0, 1}, std::pair{4, 5}, std::pair{5, 6}, std::pair{9, 10},
                                           std::pair{10, 1},  // past the last level: from the start
                                           std::pair{12, 3}, std::pair{27, 8}),
                         [](const auto& info) {
                             return "Passed" + std::to_string(info.param.first) + "PlaysLevel" +
                                    std::to_string(info.param.second);
                         });

TEST_F(BootTest, AReloadLeavesNoStaleManagerAndNoStaleListener) {
    BootToGameScene();
    const Ref<GManager> oldGame = GManager::instance;
    const Ref<LevelManager> oldLevel = LevelManager::instance;
    const Ref<SoundManager> oldSound = SoundManager::instance;
    const Ref<SaveManager> oldSave = SaveManager::instance;
    const Ref<SaveController> oldController = SaveController::instance;
    const Ref<MoneyManager> oldMoney = MoneyManager::instance;
    const Ref<InterstialManager> oldInterstial = InterstialManager::instance;
    ASSERT_TRUE(oldGame && oldLevel && oldSound && oldSave && oldController && oldMoney && oldInterstial);
    rt.RunSeconds(45.0);  // the level's first cool-down is over
    ASSERT_TRUE(oldInterstial->IsWatchable());

    // The level is passed: the next reload places the next level.
    prefs->SetInt("Level", 1);
    rt.LoadScene(content::kGameScene);
    rt.RunFrames(1);
    EXPECT_FALSE(oldGame || oldLevel || oldSound || oldSave || oldController || oldMoney || oldInterstial);
    ASSERT_TRUE(GManager::instance && LevelManager::instance && SoundManager::instance && SaveManager::instance &&
                SaveController::instance && MoneyManager::instance && InterstialManager::instance);
    // The new level's pacing starts cooling down again.
    EXPECT_FALSE(InterstialManager::instance->IsWatchable());
    EXPECT_EQ(LevelManager::instance->level, 2);
    EXPECT_EQ(rt.Find(CopyName("Level 1")), nullptr);

    // One pop channel listener (the new scene's), which plays one pop on the new scene's source.
    Vector3Event* popped = GameAssets::Get().channels.Find<Vector3Event>(content::channels::kPopped);
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->listenerCount(), 1u);
    RecordingAudioBackend& audio = *rt.Module<AudioSystem>().recording();
    audio.Clear();
    popped->Raise(Vec3(0.0f));
    ASSERT_EQ(audio.records().size(), 1u);
    EXPECT_EQ(audio.records()[0].play.sourceName, "Pop Source");
    EXPECT_EQ(audio.records()[0].clipName.rfind("Pop ", 0), 0u);
}

TEST_F(BootTest, APayoutInTheBootedGameReachesTheBalanceAndShowsItsLabel) {
    BootToGameScene();
    prefs->SetInt("Money", 40);
    MoneyManager::instance->Pay(0, Vec3(0.0f, 1.0f, 0.0f), 2.5f);
    EXPECT_EQ(prefs->GetInt("Money"), 42);
    rt.RunFrames(1);
    int labels = 0;
    for (GameObject* go : rt.SceneObjects()) {
        if (auto* text = go->GetComponent<WorldText>()) {
            ++labels;
            EXPECT_EQ(text->text(), "+2.5");
        }
    }
    EXPECT_EQ(labels, 1);
}

// The tuning numbers reach the components from the data folder the game is booted with: a copy
// of the content data with other numbers gives a game with those numbers.
TEST_F(BootTest, TheTuningFileSetsTheRodTheGatesTheStartingMoneyAndTheDayThreeBoost) {
    const std::filesystem::path content = dataDir.string() + "_content";
    std::filesystem::remove_all(content);
    std::filesystem::copy(content::DefaultDataFolder(), content);
    {
        std::ofstream tuning(content / "GameTuning.json", std::ios::trunc);
        tuning << R"({"type":"GameTuning","rodMaxSpeed":4.5,"rodDecay":0.2,"startingMoney":77,)"
               << R"("dailyBoostSeconds":12,"dailyBoostMultiplier":3,"gateFactor":4})";
    }
    content::BootGame(rt, content.string());
    for (int i = 0; i < 600 && rt.activeSceneIndex() != content::kGameScene; ++i) rt.RunFrames(1);
    rt.RunFrames(1);

    ASSERT_TRUE(Rod::instance);
    EXPECT_FLOAT_EQ(Rod::instance->maxSpeed, 4.5f);
    EXPECT_FLOAT_EQ(Rod::instance->decay, 0.2f);
    EXPECT_EQ(prefs->GetInt("Money"), 77);  // a first launch
    ASSERT_TRUE(DailyRewardController::instance);
    EXPECT_FLOAT_EQ(DailyRewardController::instance->boost.seconds(), 12.0f);
    EXPECT_EQ(DailyRewardController::instance->boostedMultiplier, 3);
    int gates = 0;
    for (DispenserController* dispenser : rt.FindObjectsOfType<DispenserController>()) {
        for (GateController* gate : dispenser->gameObject().GetComponentsInChildren<GateController>(true)) {
            EXPECT_EQ(gate->xCorn, 4);
            ++gates;
        }
    }
    EXPECT_GT(gates, 0);
    std::error_code ignored;
    std::filesystem::remove_all(content, ignored);
}

}  // namespace
}  // namespace pw

// The runtime writes the stored settings when it should: within a second of a change, on
// pause, on quit and on scene load.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/core/settings_flusher.h"
#include "engine/platform/player_prefs.h"

namespace pw {
namespace {

// Changes settings in memory through PlayerPrefs::Current() and checks when a Runtime with a
// SettingsFlusher module puts them on disk. OnDisk opens a second PlayerPrefs on the same scratch
// folder, so a value counts only once it has been written.
class SettingsFlush : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pw-flush-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run with the same seed may have left a folder here, whose old values would be
        // read back.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(dir));
        rt = std::make_unique<Runtime>();
        rt->Module<SettingsFlusher>();
        rt->RegisterScene(0, "Empty", [] {});
    }
    void TearDown() override {
        // The runtime goes first: its end writes what is left, which needs the current
        // PlayerPrefs.
        rt.reset();
        PlayerPrefs::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
    }
    // What a fresh reader of the folder sees.
    int OnDisk(const char* key) { return PlayerPrefs(dir).GetInt(key); }

    std::filesystem::path dir;
    std::unique_ptr<Runtime> rt;
};

TEST_F(SettingsFlush, AChangeIsWrittenWithinASecond) {
    rt->RunFrames(1);
    PlayerPrefs::Current().SetInt("Money", 40);
    rt->RunFrames(30);
    EXPECT_EQ(OnDisk("Money"), 0) << "not yet: half a second";
    // 61 frames in all since the change, just over one second.
    rt->RunFrames(31);
    EXPECT_EQ(OnDisk("Money"), 40);
}

TEST_F(SettingsFlush, PauseQuitAndSceneLoadWriteAtOnce) {
    PlayerPrefs::Current().SetInt("Level", 1);
    rt->Pause(true);
    EXPECT_EQ(OnDisk("Level"), 1);
    PlayerPrefs::Current().SetInt("Level", 2);
    rt->Quit();
    EXPECT_EQ(OnDisk("Level"), 2);
    PlayerPrefs::Current().SetInt("Level", 3);
    rt->LoadScene(0);
    // The load is given a frame to happen before the folder is checked.
    rt->RunFrames(1);
    EXPECT_EQ(OnDisk("Level"), 3);
    PlayerPrefs::Current().SetInt("Level", 4);
    rt.reset();
    EXPECT_EQ(OnDisk("Level"), 4) << "the runtime's end writes what is left";
}

}  // namespace
}  // namespace pw

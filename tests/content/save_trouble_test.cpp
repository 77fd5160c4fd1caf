// A save that fails is said on the game's own screen, in the desktop window and the browser page
// alike: the "Save Trouble" line is shown for as long as saves keep failing, with the system's
// reason, and goes once a save succeeds, while the game plays on and the store keeps trying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "content/templates/notice_panel.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/save_status.h"
#include "engine/ui/text.h"
#include "game/foundation/save_trouble_line.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

// What the line says now, or nullopt while it is not on the screen.
std::optional<std::string> LineShown(Runtime& runtime) {
    GameObject* strip = runtime.Find(content::kSaveTroubleName);
    if (!strip) return std::nullopt;
    const Text* text = strip->GetComponentInChildren<Text>();
    return text ? text->displayText() : std::string("(no text)");
}

// The data folder refuses writes (whoever runs the test, root too: its path runs through a regular
// file), then takes them again.
TEST(SaveTroubleLine, IsOnTheScreenWhileTheFolderRefusesWritesAndGoesOnceASaveSucceeds) {
    Board game({1, 0, 0, 0});
    Runtime& runtime = game.runtime;
    ASSERT_EQ(LineShown(runtime), std::nullopt) << "saves that work say nothing";

    const fs::path blocker = game.profile_.dir() / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    PlayerPrefs::SetCurrent(std::make_unique<PlayerPrefs>(blocker / "data"));
    PlayerPrefs::Current().SetInt("Money", 1234);
    ASSERT_TRUE(RunUntil(runtime, [&] { return LineShown(runtime).has_value(); }, 3.0)) << "a failed flush is said";
    EXPECT_EQ(*LineShown(runtime), "NOT SAVED: Not a directory");
    runtime.RunSeconds(3.0);
    EXPECT_TRUE(LineShown(runtime).has_value()) << "it stays while saves keep failing";
    EXPECT_GE(PlayerPrefs::Current().writeHealth().failures, 3u) << "the store keeps trying";

    fs::remove(blocker);
    ASSERT_TRUE(RunUntil(runtime, [&] { return !LineShown(runtime).has_value(); }, 3.0)) << "the next save succeeds";
    EXPECT_EQ(PlayerPrefs::Current().writeHealth().failing, "");
    EXPECT_TRUE(fs::exists(blocker / "data" / "prefs.json"));
}

// In the browser the folder is written and then copied into the page's storage; a copy that the
// page's storage refuses is a failed save too (app/web/web_storage.cpp passes its outcome on).
TEST(SaveTroubleLine, IsOnTheScreenWhileThePagesStorageRefusesTheCopy) {
    Board game({1, 0, 0, 0});
    Runtime& runtime = game.runtime;
    SetStorageCopyTrouble("QuotaExceededError: storage full");
    runtime.RunFrames(1);
    EXPECT_EQ(LineShown(runtime), "NOT SAVED: storage full");
    SetStorageCopyTrouble("");
    runtime.RunFrames(1);
    EXPECT_EQ(LineShown(runtime), std::nullopt);
}

// The system's reason when the line holds it at a size a player reads, never a path; a longer
// reason is left to the log and the line says only that the game keeps trying.
TEST(SaveTroubleLine, SaysTheCauseWithoutThePathsOfTheMachine) {
    const struct {
        const char* trouble;
        const char* line;
    } cases[] = {
        {"cannot write /home/p/.local/share/popworks/prefs.json.tmp-a1b2c3: File too large", "NOT SAVED: File too large"},
        {"cannot create /data: Not a directory", "NOT SAVED: Not a directory"},
        {"Disk quota exceeded", "NOT SAVED: Disk quota exceeded"},
        {"cannot write /p/prefs.json.tmp-a1b2c3: No space left on device", "NOT SAVED - retrying"},
        // Counted in characters, not bytes: "é" is two bytes.
        {"x: ééééééééééééééééééé", "NOT SAVED: ééééééééééééééééééé"},
        {"x: éééééééééééééééééééé", "NOT SAVED - retrying"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveTroubleLine::LineFor(c.trouble, 30), c.line) << c.trouble;
}

}  // namespace
}  // namespace pw::test

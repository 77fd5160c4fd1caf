// A booted game in its game scene with chosen saved dispenser counts: the merge board and its
// slots, for the board's and the merge action's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_content.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/player_prefs.h"
#include "game/economy/merge_manager.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/save_store.h"
#include "game/foundation/stored_keys.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw::test {

// Boots the game with these saved dispenser counts and runs into the game scene's first frames.
class Board {
public:
    static constexpr LocalDateTime kToday{2024, 6, 12, 10, 0, 0, {}};

    explicit Board(std::vector<int32_t> savedCounts) : profile_(11) {
        DispensersData saved;
        saved.name = content::assets::kDispensersData;
        saved.dispenserLevels = std::move(savedCounts);
        EXPECT_TRUE(SaveAsset(profile_.dir().string(), saved));
        // The calendar was already seen today, so it does not cover the board.
        LocalClock::SetSource([] { return kToday; });
        PlayerPrefs::Current().SetInt(keys::kDay, kToday.day);
        content::BootGame(runtime);
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
        EXPECT_TRUE(MergeManager::instance);
    }
    ~Board() { LocalClock::ResetSource(); }
    MergeManager& board() { return *MergeManager::instance; }

    // The level of the dispenser in each slot ("Dispenser L"), -1 for an empty slot.
    std::vector<int> SlotLevels() {
        std::vector<int> levels;
        for (const Ref<Transform>& slot : board().spawnPositions) {
            if (slot->childCount() == 0) {
                levels.push_back(-1);
                continue;
            }
            // A copy of the dispenser template of its level, "... N" with the copy suffix.
            const std::string& name = slot->GetChild(0).gameObject().name();
            levels.push_back(name[name.size() - kCopySuffix.size() - 1] - '0');
        }
        return levels;
    }
    Transform& DispenserIn(int slot) { return board().spawnPositions[static_cast<size_t>(slot)]->GetChild(0); }
    std::vector<int32_t> Counts() { return std::vector<int32_t>(board().data->dispenserLevels.begin(), board().data->dispenserLevels.begin() + 4); }

    FreshProfile profile_;
    Runtime runtime;
    GeolocationStub geolocation_;
};

}  // namespace pw::test

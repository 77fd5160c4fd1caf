// The merge board in the booted game: the rebuild from the saved counts, placement in the first
// free slot, removals and the merge's arithmetic, the merge offer, and saving at every stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/content/production/board_fixture.h"
#include "tests/support/save_moments.h"

namespace pw::test {
namespace {

TEST(MergeBoard, RebuildsFromTheSavedCountsHighestLevelsFirst) {
    struct Case {
        std::vector<int32_t> saved;
        std::vector<int> slots;
        int offered;  // levelIndex of the merge offer, -1: none
    } cases[] = {
        {{2, 3, 0, 1, 0, 0}, {3, 1, 1, 1, 0, 0, -1}, 1},
        {{3, 0, 3, 0, 0, 0}, {2, 2, 2, 0, 0, 0, -1}, 2},
        {{1, 0, 0, 0, 0, 0}, {0, -1, -1, -1, -1, -1, -1}, -1},
        // More than seven: only seven placed, highest first; the saved counts stay as they were.
        {{5, 4, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0}, 1},
        // Three top-level dispensers have nothing to merge into: no offer for them.
        {{0, 0, 0, 3, 0, 0}, {3, 3, 3, -1, -1, -1, -1}, -1},
        // A count edited up to the 32-bit limit fills the board once; the rebuild does not try to
        // place two billion dispensers one by one.
        {{2147483647, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 2147483647, 2147483647, 0, 0}, {3, 3, 3, 3, 3, 3, 3}, -1},
    };
    for (const Case& c : cases) {
        Board b(c.saved);
        EXPECT_EQ(b.SlotLevels(), c.slots);
        std::vector<int32_t> first4(c.saved.begin(), c.saved.begin() + 4);
        EXPECT_EQ(b.Counts(), first4) << "the rebuild counts nothing again";
        ASSERT_TRUE(b.board().mergeButton);
        EXPECT_EQ(b.board().mergeButton->activeInHierarchy(), c.offered >= 0);
        if (c.offered >= 0) {
            EXPECT_EQ(b.board().levelIndex, c.offered);
        }
        for (int level = 0; level < 4; ++level) {
            const int placed = static_cast<int>(std::count(c.slots.begin(), c.slots.end(), level));
            EXPECT_EQ(static_cast<int>(b.board().dispenserLevels[static_cast<size_t>(level)].dispensers.size()), placed);
        }
    }
}

TEST(MergeBoard, CountsAtTheLimitsOfAPlayersEditedSaveSaturateInsteadOfOverflowing) {
    Board b({0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 3; ++i) b.board().SpawnActions(0, false);
    UpgradeData& upgrade = *b.board().dispenserData;
    upgrade.level = INT32_MIN;  // as a player's own DispenserUpgrade file may hold it
    b.board().data->dispenserLevels = {3, INT32_MAX, 0, 0, 0, 0};
    auto& list = b.board().dispenserLevels[0].dispensers;
    b.board().ChangeDispensers(*list[0], 0, false, false);
    b.board().ChangeDispensers(*list[0], 0, false, false);
    b.runtime.RunFrames(1);
    b.board().ChangeDispensers(*list[0], 0, false, true);  // the merge: level - 1, then + 1
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{0, INT32_MAX, 0, 0}));
    EXPECT_EQ(upgrade.level, INT32_MIN + 1) << "the lower step saturates, the upper one counts";
}

TEST(MergeBoard, ABoughtDispenserTakesTheFirstFreeSlotAndIsCounted) {
    Board b({0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 3; ++i) b.board().SpawnActions(0, false);
    EXPECT_EQ(b.SlotLevels(), (std::vector<int>{0, 0, 0, -1, -1, -1, -1}));
    b.board().ChangeDispensers(b.DispenserIn(1), 0, false, false);
    EXPECT_EQ(b.DispenserIn(1).gameObject().name(), CopyName("Dispenser 0")) << "a removed dispenser holds its slot until the frame ends";
    b.runtime.RunFrames(1);
    b.board().SpawnActions(0, false);
    EXPECT_EQ(b.SlotLevels(), (std::vector<int>{0, 0, 0, -1, -1, -1, -1})) << "slot 1 filled again";
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{3, 0, 0, 0}));
    for (int i = 0; i < 10; ++i) b.board().SpawnActions(0, false);
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{7, 0, 0, 0})) << "a full board places and counts nothing";
}

TEST(MergeBoard, AMergeOfThreeMovesTheCountsAndTheUpgradeByMinusTwo) {
    Board b({0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 5; ++i) b.board().SpawnActions(0, false);
    b.board().ChangeDispensers(b.DispenserIn(2), 0, false, false);
    b.board().ChangeDispensers(b.DispenserIn(3), 0, false, false);
    b.runtime.RunFrames(1);
    const UpgradeData& upgrade = *b.board().dispenserData;
    const float valueBefore = upgrade.value;
    const int levelBefore = upgrade.level;
    // The level-0 list now holds the dispensers of slots 0, 1 and 4, in that order.
    auto& list = b.board().dispenserLevels[0].dispensers;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].get(), &b.DispenserIn(4));
    b.board().ChangeDispensers(*list[0], 0, false, false);
    b.board().ChangeDispensers(*list[0], 0, false, false);
    b.runtime.RunFrames(1);  // the merge waits a frame for the two slots to free
    b.board().ChangeDispensers(*list[0], 0, false, true);
    EXPECT_EQ(b.SlotLevels()[0], 1) << "the merged dispenser takes slot 0";
    EXPECT_EQ(b.Counts(), (std::vector<int32_t>{0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(upgrade.value, valueBefore - 2.0f);
    EXPECT_EQ(upgrade.level, levelBefore - 2);
    EXPECT_EQ(b.SlotLevels()[4], 0) << "slot 4 is freed only when the frame ends";
    b.runtime.RunFrames(1);
    EXPECT_EQ(b.SlotLevels(), (std::vector<int>{1, -1, -1, -1, -1, -1, -1}));
}

// A merge is on disk by the end of its frame, the board and the add-dispenser upgrade that
// follows it together, with nothing but the frame's end to write it.
TEST(MergeBoard, AMergeReachesTheDiskByTheEndOfItsFrame) {
    Board b({3, 0, 0, 0, 0, 0});
    b.runtime.RunFrames(1);
    auto& list = b.board().dispenserLevels[0].dispensers;
    ASSERT_EQ(list.size(), 3u);
    b.board().ChangeDispensers(*list[0], 0, false, false);
    b.board().ChangeDispensers(*list[0], 0, false, false);
    b.runtime.RunFrames(1);
    b.board().ChangeDispensers(*list[0], 0, false, true);
    b.runtime.RunFrames(1);
    DispensersData board;
    board.name = content::assets::kDispensersData;
    LoadAsset(b.profile_.dir().string(), board);
    EXPECT_EQ(std::vector<int32_t>(board.dispenserLevels.begin(), board.dispenserLevels.begin() + 2),
              (std::vector<int32_t>{0, 1}));
    UpgradeData upgrade{b.board().dispenserData->name};
    LoadAsset(b.profile_.dir().string(), upgrade);
    EXPECT_EQ(upgrade.level, b.board().dispenserData->level);
}

// Every moment the app stops at writes the board's counts, a dispenser bought since included.
class MergeBoardSaves : public ::testing::TestWithParam<SaveMoment> {};

TEST_P(MergeBoardSaves, TheCountsReachTheirFile) {
    const SaveMoment& moment = GetParam();
    Board b({1, 0, 0, 0, 0, 0});
    moment.before(b.runtime);
    b.board().SpawnActions(0, false);
    const auto onDisk = [&] {
        DispensersData read;
        read.name = content::assets::kDispensersData;
        LoadAsset(b.profile_.dir().string(), read);
        return std::vector<int32_t>(read.dispenserLevels.begin(), read.dispenserLevels.begin() + 2);
    };
    ASSERT_EQ(onDisk(), (std::vector<int32_t>{1, 0})) << "the purchase is not on disk before the moment";
    moment.reach(b.runtime);
    EXPECT_EQ(onDisk(), (std::vector<int32_t>{2, 0}));
}

INSTANTIATE_TEST_SUITE_P(Moments, MergeBoardSaves, ::testing::ValuesIn(kSaveMoments), SaveMomentName);

}  // namespace
}  // namespace pw::test

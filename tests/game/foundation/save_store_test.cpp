// Saving and loading assets: round trips through files, and every way a file on disk can be
// wrong, each of which must be logged with the file and the fault and leave the asset as it was.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/dispensers_data.h"
#include "game/foundation/level_data.h"
#include "game/foundation/save_store.h"
#include "game/foundation/upgrade_data.h"
#include "tests/game/foundation/test_support.h"
#include "tests/support/save_printers.h"

namespace pw {
namespace {

// Saves assets into a temporary folder, loads them back and compares their JSON text. SaveAsset
// and LoadAsset find the file by the asset's name, and the load result tells whether the file was
// loaded, missing or rejected, with the fault, the refused keys and the place a rejected file was
// moved to. Damaged files are made by encoding a good text and then patching, cutting or extending
// its bytes, or by encoding a bad text. This sample is rebuilt on each call, so it also serves as
// the picture of an unchanged asset.
UpgradeData Income() {
    UpgradeData data("IncomeUpgrade");
    data.value = 1.1f;
    data.level = 2;
    data.cost = 60;
    data.costMultiplier = 1.5f;
    data.valueIncrease = 0.1f;
    return data;
}

std::string Json(const DataAsset& asset) { return DumpCompact(asset.ToJson()); }

class SaveStoreTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so every test has its own folder object.
    test::TempFolder folder;
};

TEST_F(SaveStoreTest, PathIsTheAssetNameWithTheSaveExtension) {
    EXPECT_EQ(SaveFilePath("data", Income()), "data/IncomeUpgrade.qrvs");
}

TEST_F(SaveStoreTest, EachAssetTypeRoundTripsThroughItsFile) {
    UpgradeData income = Income();
    LevelData level("LevelData");
    level.cornAmount = {150.0f, 0.3f};
    level.collectedCorn = 42;
    DispensersData board("DispensersData");
    board.dispenserLevels = {2, 3, 0, 1, 0, 0};
    // All three files are written before any is read, so assets that shared a file would overwrite
    // each other and fail below.
    ASSERT_TRUE(SaveAsset(folder.str(), income));
    ASSERT_TRUE(SaveAsset(folder.str(), level));
    ASSERT_TRUE(SaveAsset(folder.str(), board));

    // The names must match the saved assets, because the name selects the file.
    UpgradeData incomeIn("IncomeUpgrade");
    LevelData levelIn("LevelData");
    DispensersData boardIn("DispensersData");
    EXPECT_EQ(LoadAsset(folder.str(), incomeIn).status, AssetLoad::Status::kLoaded);
    EXPECT_EQ(LoadAsset(folder.str(), levelIn).status, AssetLoad::Status::kLoaded);
    EXPECT_EQ(LoadAsset(folder.str(), boardIn).status, AssetLoad::Status::kLoaded);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(incomeIn.value), std::bit_cast<std::uint32_t>(1.1f));
    EXPECT_EQ(Json(incomeIn), Json(income));
    EXPECT_EQ(Json(levelIn), Json(level));
    EXPECT_EQ(Json(boardIn), Json(board));
    // The file holds the encoded JSON text and nothing more, so the bytes can be predicted from
    // the asset alone.
    EXPECT_EQ(test::ReadBytes(folder.File("IncomeUpgrade.qrvs")), EncodeSaveFile(Json(income)));
}

// A save written before levels were added holds fewer goals than the game has: its goals stand
// for the levels it covers, the game's own fill the rest (else those levels could never be won),
// and the pacing stays the designer's whatever the file says.
TEST_F(SaveStoreTest, ASavedGoalListKeepsItsGoalsAndGetsTheGamesForLevelsPastIt) {
    // In the first case five saved goals cover the first five levels, so the saved 850 wins over
    // the game's 1000, and 1300 and 1650 come from the game's sixth and seventh places. A saved
    // list longer than the game's is kept whole, and an empty one yields the game's list.
    struct Case {
        std::vector<float> saved;
        std::vector<float> loaded;
    } cases[] = {
        {{100, 250, 400, 600, 850}, {100, 250, 400, 600, 850, 1300, 1650}},
        {{100, 250, 400, 600, 850, 1200, 1500}, {100, 250, 400, 600, 850, 1200, 1500}},
        {{90, 80, 70, 60, 50, 40, 30, 20}, {90, 80, 70, 60, 50, 40, 30, 20}},
        {{}, {100, 250, 400, 600, 1000, 1300, 1650}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.saved));
        LevelData old("LevelData");
        old.cornAmount = k.saved;
        old.collectedCorn = 33;
        // The saved pacing and steps differ from the game's values, so any of them leaking through
        // the load would show.
        old.pacingMinutes = {9, 9};
        old.goalStepPastList = 1.0f;
        old.pacingStepPastList = 9.0f;
        ASSERT_TRUE(SaveAsset(folder.str(), old));
        LevelData game("LevelData");
        game.cornAmount = {100, 250, 400, 600, 1000, 1300, 1650};
        game.pacingMinutes = {2, 3, 4};
        game.goalStepPastList = 400.0f;
        game.pacingStepPastList = 0.5f;
        ASSERT_EQ(LoadAsset(folder.str(), game).status, AssetLoad::Status::kLoaded);
        EXPECT_EQ(game.cornAmount, k.loaded);
        EXPECT_EQ(game.collectedCorn, 33);
        EXPECT_EQ(game.pacingMinutes, (std::vector<float>{2, 3, 4}));
        // The rule past the list is the game's too: a save's step would outlive the designer's.
        EXPECT_EQ(game.goalStepPastList, 400.0f);
        EXPECT_EQ(game.pacingStepPastList, 0.5f);
        // The index counts from zero, so the list's size is the first level past it. In the first
        // case GoalFor(7) is 1650 + 400 = 2050.
        EXPECT_EQ(game.GoalFor(static_cast<std::int32_t>(k.loaded.size())), k.loaded.back() + 400.0f);
    }
}

TEST_F(SaveStoreTest, LoadReadsTheFileOfTheReadObjectIntoTheWriteObject) {
    UpgradeData source = Income();
    ASSERT_TRUE(SaveAsset(folder.str(), source));
    UpgradeData target("SomethingElse");
    // The first asset only names the file and the second receives the fields. No file exists under
    // the target's own name, so a load that used it would leave the target unfilled.
    LoadAsset(folder.str(), source, target);
    EXPECT_EQ(Json(target), Json(source));
}

TEST_F(SaveStoreTest, MissingFileIsAQuietNoOp) {
    UpgradeData data = Income();
    // Has to exist before the load to catch what the load logs.
    test::LogCapture log;
    const AssetLoad load = LoadAsset(folder.str(), data);
    EXPECT_EQ(log.Take(), "");
    // A missing file has its own status, apart from kRejected, and logs nothing.
    EXPECT_EQ(load.status, AssetLoad::Status::kMissing);
    EXPECT_EQ(Json(data), Json(Income()));
}

TEST_F(SaveStoreTest, MissingKeyKeepsItsFieldAndWrongTypesAreWarned) {
    test::WriteBytes(folder.File("IncomeUpgrade.qrvs"),
                     EncodeSaveFile(R"({"value":5,"level":"9","costMultiplier":2,"valueIncrease":3})"));
    UpgradeData data = Income();
    test::LogCapture log;
    const AssetLoad load = LoadAsset(folder.str(), data);
    const std::string logged = log.Take();
    // A wrongly typed field does not reject the file: the other fields still load, and the key is
    // listed in refused.
    EXPECT_EQ(load.status, AssetLoad::Status::kLoaded);
    EXPECT_EQ(load.refused, std::vector<std::string>{"level"});
    EXPECT_NE(logged.find("[warning]"), std::string::npos) << logged;
    EXPECT_NE(logged.find("\"level\""), std::string::npos) << logged;
    EXPECT_EQ(data.value, 5.0f);
    EXPECT_EQ(data.level, 2);  // wrong type
    EXPECT_EQ(data.cost, 60);  // absent
    EXPECT_EQ(data.costMultiplier, 2.0f);
    EXPECT_EQ(data.valueIncrease, 3.0f);
}

// The first 17 bytes are the header. Cutting there drops the record of the empty string, so a case
// can append a string record of its own.
std::string Header() { return EncodeSaveFile("").substr(0, 17); }
std::string WithText(const std::string& text) { return EncodeSaveFile(text); }
std::string Valid() { return WithText(R"({"value":9,"level":9,"cost":9})"); }
// Offsets used by the cases: 0 record type, 1 root id, 5 header id, 9 major and 13 minor version,
// 17 string record type, 18 object id, 22 text length. The text of Valid() is 30 bytes, so its
// length fits in that one byte. The index is not checked and must lie inside the file.
std::string Patched(std::size_t at, char byte) {
    std::string bytes = Valid();
    bytes[at] = byte;
    return bytes;
}

TEST_F(SaveStoreTest, RejectedFilesAreLoggedAndLeaveTheAssetUnchanged) {
    // Bytes are built by a function, so the very large file exists only during its own case; its
    // text alone fills the limit and the records around it exceed it. Lengths are stored seven
    // bits per byte, lowest first, with the top bit meaning more follow: FF FF FF FF 7F is 2^35 -
    // 1, out of range, while FF FF FF FF 07 is 2^31 - 1, in range but past the end. Strings with
    // zero bytes need an explicit size, or they would end at the first zero.
    const struct {
        const char* label;
        std::function<std::string()> bytes;
        SaveFault fault;
    } cases[] = {
        {"empty file", [] { return std::string(); }, SaveFault::kTruncatedRecord},
        {"cut in the header", [] { return Valid().substr(0, 10); }, SaveFault::kTruncatedRecord},
        {"wrong header record type", [] { return Patched(0, 0x01); }, SaveFault::kBadHeader},
        {"root id 2", [] { return Patched(1, 0x02); }, SaveFault::kBadHeader},
        {"header id 0", [] { return Patched(5, 0x00); }, SaveFault::kBadHeader},
        {"major version 2", [] { return Patched(9, 0x02); }, SaveFault::kBadHeader},
        {"minor version 1", [] { return Patched(13, 0x01); }, SaveFault::kBadHeader},
        {"header only", [] { return Header(); }, SaveFault::kMissingString},
        {"not a string record", [] { return Patched(17, 0x05); }, SaveFault::kBadStringRecord},
        {"object id 2", [] { return Patched(18, 0x02); }, SaveFault::kBadStringRecord},
        {"cut in the object id", [] { return Valid().substr(0, 20); }, SaveFault::kTruncatedRecord},
        {"cut in the length", [] { return Header() + std::string("\x06\x01\x00\x00\x00\x80", 6); },
         SaveFault::kTruncatedRecord},
        {"six-byte length",
         [] { return Header() + std::string("\x06\x01\x00\x00\x00", 5) + "\x80\x80\x80\x80\x80\x01" + "{}\x0B"; },
         SaveFault::kLengthTooLong},
        {"length above 2^31-1",
         [] { return Header() + std::string("\x06\x01\x00\x00\x00", 5) + "\xFF\xFF\xFF\xFF\x7F" + "{}\x0B"; },
         SaveFault::kLengthOutOfRange},
        {"length past the end", [] { return Patched(22, 0x7F); }, SaveFault::kLengthPastEnd},
        {"huge length past the end",
         [] { return Header() + std::string("\x06\x01\x00\x00\x00", 5) + "\xFF\xFF\xFF\xFF\x07" + "{}\x0B"; },
         SaveFault::kLengthPastEnd},
        {"no end record", [] { std::string b = Valid(); b.pop_back(); return b; }, SaveFault::kMissingEnd},
        {"wrong end record", [] { std::string b = Valid(); b.back() = 0x0C; return b; }, SaveFault::kBadEnd},
        {"trailing garbage", [] { return Valid() + "x"; }, SaveFault::kTrailingBytes},
        {"two string records", [] { return Valid() + Valid().substr(17); }, SaveFault::kTrailingBytes},
        {"invalid UTF-8", [] { return WithText("{\"value\":\"\xFF\"}"); }, SaveFault::kInvalidUtf8},
        {"UTF-16 surrogate", [] { return WithText("{\"k\":\"\xED\xA0\x80\"}"); }, SaveFault::kInvalidUtf8},
        {"not JSON", [] { return WithText("value=9"); }, SaveFault::kNotJson},
        {"JSON cut short", [] { return WithText(R"({"value":9,)"); }, SaveFault::kNotJson},
        {"float out of range", [] { return WithText(R"({"value":1e39})"); }, SaveFault::kNumberOutOfRange},
        {"double out of range", [] { return WithText(R"({"value":1e309})"); }, SaveFault::kNumberOutOfRange},
        {"NaN is not JSON", [] { return WithText(R"({"value":NaN})"); }, SaveFault::kNotJson},
        {"empty text", [] { return WithText(""); }, SaveFault::kNotJson},
        {"JSON array", [] { return WithText("[9,9]"); }, SaveFault::kNotObject},
        {"JSON string", [] { return WithText("\"value\""); }, SaveFault::kNotObject},
        {"too large", [] { return WithText(std::string(kMaxSaveFileBytes, ' ')); }, SaveFault::kTooLarge},
    };
    const std::string path = folder.File("IncomeUpgrade.qrvs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string bytes = c.bytes();
        test::WriteBytes(path, bytes);
        UpgradeData data = Income();
        test::LogCapture log;
        const AssetLoad load = LoadAsset(folder.str(), data);
        // The refused file is kept aside, so the asset's next save cannot destroy it.
        ASSERT_FALSE(load.keptAs.empty()) << log.Take();
        // The file was moved rather than copied, which leaves its path free for the save that
        // follows.
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_TRUE(SaveAsset(folder.str(), data));
        // Compared after the save, to show that saving did not touch the kept file.
        EXPECT_EQ(test::ReadBytes(load.keptAs), bytes);
        // Cleared so that no kept file from this case is around for the next one.
        std::filesystem::remove(load.keptAs);
        // Also holds anything the save logged, so the checks below search for parts instead of
        // comparing the whole log.
        const std::string logged = log.Take();
        EXPECT_EQ(load.status, AssetLoad::Status::kRejected);
        EXPECT_EQ(load.fault, c.fault) << SaveFaultText(load.fault);
        EXPECT_NE(logged.find("[error]"), std::string::npos) << logged;
        EXPECT_NE(logged.find(path), std::string::npos) << logged;
        EXPECT_NE(logged.find(SaveFaultText(c.fault)), std::string::npos) << logged;
        // Matters most where the text itself is good: with trailing garbage the file still
        // contains "value":9, and none of it may reach the asset.
        EXPECT_EQ(Json(data), Json(Income()));
    }
}

TEST_F(SaveStoreTest, AFolderInPlaceOfTheFileIsAReadError) {
    // The path exists but cannot be read as a file, so the load must report a read error and not a
    // missing file.
    std::filesystem::create_directory(folder.File("IncomeUpgrade.qrvs"));
    UpgradeData data = Income();
    test::LogCapture log;
    const AssetLoad load = LoadAsset(folder.str(), data);
    EXPECT_NE(log.Take().find("IncomeUpgrade.qrvs"), std::string::npos);
    EXPECT_EQ(load.fault, SaveFault::kReadError);
    EXPECT_EQ(Json(data), Json(Income()));
    EXPECT_TRUE(load.keptAs.empty()) << "what cannot be read is left where it is";
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("IncomeUpgrade.qrvs")));
}

}  // namespace
}  // namespace pw

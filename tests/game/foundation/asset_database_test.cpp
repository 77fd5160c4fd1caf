// The asset database: the game's own data folder loads cleanly, and bad files are logged and
// skipped without taking the rest down.
#include <gtest/gtest.h>

#include "engine/platform/content_directory.h"
#include "game/foundation/asset_database.h"
#include "game/foundation/dispenser_data.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/game_tuning.h"
#include "game/foundation/level_data.h"
#include "game/foundation/platform_settings.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/foundation/upgrade_data.h"
#include "tests/game/foundation/test_support.h"

namespace pw {
namespace {

// Loads the data the game itself uses, so an edit to a data file can fail this test without any
// code change. The loader reports problems through the log and still returns a count, which is why
// both are checked.
TEST(AssetDatabase, GameDataFolderLoadsEveryAssetWithoutComplaint) {
    AssetDatabase database;
    test::LogCapture log;
    const int loaded = database.LoadEditorValues(TuningDataDirectory().string());
    // The count alone would miss a file with a wrong value or an unknown key, since such a file
    // still counts as loaded. Only an empty log rules that out.
    EXPECT_EQ(log.Take(), "");
    // The five upgrade assets in the loop below plus the six looked up one by one after it make
    // 11. Adding or removing a data file means changing this number.
    EXPECT_EQ(loaded, 11);

    for (const char* name : {"IncomeUpgrade", "SpeedUpgrade", "ArmsUpgrade", "DispenserUpgrade", "LevelPrize"}) {
        EXPECT_NE(database.Find<UpgradeData>(name), nullptr) << name;
    }
    // Sizes the game's components index into.
    const auto* dispenser = database.Find<DispenserData>("DispenserData");
    // An assertion rather than an expectation, because the next lines dereference the pointer and
    // a null must end the test here.
    ASSERT_NE(dispenser, nullptr);
    EXPECT_GE(dispenser->waitTime.size(), 4u);
    EXPECT_GE(dispenser->cornPrefabs.size(), 12u);
    const auto* board = database.Find<DispensersData>("DispensersData");
    ASSERT_NE(board, nullptr);
    EXPECT_GE(board->dispenserLevels.size(), 4u);
    const auto* levels = database.Find<LevelData>("LevelData");
    ASSERT_NE(levels, nullptr);
    EXPECT_FALSE(levels->cornAmount.empty());
    // Goals keep rising level after level, well past the last template (whose looks start again),
    // and the intended minutes never fall.
    for (std::int32_t passed = 1; passed < 100; ++passed) {
        // Goals must rise strictly, while the pacing may stay level. The argument counts levels
        // already passed, so passed = 1 compares level 2 with level 1, and the loop ends by
        // comparing level 100 with level 99.
        EXPECT_GT(levels->GoalFor(passed), levels->GoalFor(passed - 1)) << "level " << passed + 1;
        EXPECT_GE(levels->PacingFor(passed), levels->PacingFor(passed - 1)) << "level " << passed + 1;
    }
    const auto* platform = database.Find<PlatformSettings>("PlatformSettings");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->socialAppId.size(), 15u);
    // The id is text made only of digits: npos means no other character was found.
    EXPECT_EQ(platform->socialAppId.find_first_not_of("0123456789"), std::string::npos);
    // The offers' defaults are neutral (no delay, no boost): the file must set every field.
    const auto* offers = database.Find<RewardedOfferData>("RewardedOffers");
    ASSERT_NE(offers, nullptr);
    const OrderedFloatJson game = offers->ToJson();
    const OrderedFloatJson neutral = RewardedOfferData().ToJson();
    // Walking the serialised keys covers a new offer field as soon as ToJson writes it. A field
    // deliberately set to its default value would fail here too.
    for (const auto& [key, value] : game.items()) {
        EXPECT_NE(value, neutral.at(key)) << key << " is left at its neutral default";
    }
    // Every tuning number comes from the file: a key left out would leave its neutral default.
    const auto* tuning = database.Find<GameTuning>("GameTuning");
    ASSERT_NE(tuning, nullptr);
    // Unlike the offers, these fields are listed by hand, so a new tuning field goes unchecked
    // until it gets its own line.
    EXPECT_GT(tuning->rodMaxSpeed, 0.0f);
    EXPECT_GT(tuning->rodDecay, 0.0f);
    EXPECT_GT(tuning->startingMoney, 0);
    EXPECT_GT(tuning->dailyBoostSeconds, 0.0f);
    EXPECT_GT(tuning->dailyBoostMultiplier, 1);
    EXPECT_GT(tuning->gateFactor, 1);
}

// References taken from the database must survive a second load, which has to write into the
// existing object instead of replacing it.
TEST(AssetDatabase, ReloadKeepsTheSameObjects) {
    test::TempFolder folder;
    test::WriteBytes(folder.File("Speed.json"),
                     R"({"type":"UpgradeData","value":0.8,"level":0,"cost":50,"costMultiplier":1.5,"valueIncrease":0.1})");
    AssetDatabase database;
    ASSERT_EQ(database.LoadEditorValues(folder.str()), 1);
    UpgradeData& speed = database.Get<UpgradeData>("Speed");
    // The first file says 0 and the second omits the key, so a 5 after the reload shows that
    // absent keys leave the current value alone.
    speed.level = 5;
    test::WriteBytes(folder.File("Speed.json"), R"({"type":"UpgradeData","value":1.2})");
    test::LogCapture log;  // the second file is incomplete on purpose
    database.LoadEditorValues(folder.str());
    EXPECT_EQ(&database.Get<UpgradeData>("Speed"), &speed);
    EXPECT_EQ(speed.value, 1.2f);
    EXPECT_EQ(speed.level, 5);
}

TEST(AssetDatabase, BadFilesAreLoggedAndSkipped) {
    test::TempFolder folder;
    const struct {
        const char* file;
        const char* text;
        const char* logged;
    } cases[] = {
        {"NotJson.json", "{type:", "NotJson.json: is not a JSON object"},
        {"Array.json", "[1]", "Array.json: is not a JSON object"},
        {"NoType.json", R"({"value":1})", "NoType.json: has no \"type\""},
        {"Unknown.json", R"({"type":"Gadget"})", "Unknown.json: unknown asset type \"Gadget\""},
        {"WrongValue.json", R"({"type":"LevelData","cornAmount":"many","collectedCorn":0})",
         "WrongValue.json: value of \"cornAmount\" has the wrong type"},
        {"Typo.json", R"({"type":"DispensersData","dispenserLevel":[1]})", "Typo.json: unknown key \"dispenserLevel\""},
    };
    // Each bad file sits in the same folder as the good one, so a single load shows that no
    // failure stops the others.
    for (const auto& c : cases) test::WriteBytes(folder.File(c.file), c.text);
    test::WriteBytes(folder.File("Good.json"), R"({"type":"DispensersData","dispenserLevels":[3]})");
    test::WriteBytes(folder.File("notes.txt"), "ignored");

    AssetDatabase database;
    test::LogCapture log;
    const int loaded = database.LoadEditorValues(folder.str());
    const std::string logged = log.Take();
    // Of the eight files, the four without a usable object or type are rejected and the text file
    // is not counted, which leaves three.
    EXPECT_EQ(loaded, 3);  // Good, WrongValue and Typo load (with complaints)
    for (const auto& c : cases) EXPECT_NE(logged.find(c.logged), std::string::npos) << c.logged << "\n" << logged;
    ASSERT_NE(database.Find<DispensersData>("Good"), nullptr);
    EXPECT_EQ(database.Find<DispensersData>("Good")->dispenserLevels, std::vector<std::int32_t>{3});
    EXPECT_EQ(database.Find<DispensersData>("NotJson"), nullptr);
}

TEST(AssetDatabase, MissingFolderOrAssetIsAnErrorNotACrash) {
    test::TempFolder folder;
    AssetDatabase database;
    test::LogCapture log;
    EXPECT_EQ(database.LoadEditorValues(folder.File("absent")), 0);
    // Unlike Find, which gives null for an absent name, Get logs the problem and still returns a
    // usable object.
    LevelData& levels = database.Get<LevelData>("LevelData");
    // The 4 is a marker: reading it back at the end shows that the mistyped request neither
    // replaced nor overwrote this object.
    levels.collectedCorn = 4;
    UpgradeData& mistyped = database.Get<UpgradeData>("LevelData");
    const std::string logged = log.Take();
    EXPECT_NE(logged.find("absent: cannot be read"), std::string::npos) << logged;
    EXPECT_NE(logged.find("asset LevelData: no data file"), std::string::npos) << logged;
    EXPECT_NE(logged.find("is a LevelData, not the type asked for"), std::string::npos) << logged;
    EXPECT_EQ(&database.Get<LevelData>("LevelData"), &levels);
    EXPECT_EQ(database.Get<LevelData>("LevelData").collectedCorn, 4);
    // The mistyped request gets a separate UpgradeData carrying the requested name, while the
    // LevelData stays registered under it.
    EXPECT_EQ(mistyped.name, "LevelData");
}

}  // namespace
}  // namespace pw

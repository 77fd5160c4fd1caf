// JSON mapping of the data assets: the written text, bit-exact round trips and the apply rules.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "game/foundation/dispenser_data.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/level_data.h"
#include "game/foundation/upgrade_data.h"

namespace pw {
namespace {

// Checks how the data assets turn into JSON text and back. Fields go out through ToJson and
// DumpCompact and come back through Parse and ApplyJson, which changes an existing object in place
// and returns the keys it refused. The tests therefore look at two results: the returned keys and
// what the fields hold afterwards. Floats are compared by bit pattern where == would be too lax.
FloatJson Parse(const std::string& text) { return FloatJson::parse(text); }

// -0.0f == 0.0f is true, so a sign lost on the way through the text would pass a plain comparison.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Builds a new object on each call, so a test can change one and still compare it with an
// untouched one.
UpgradeData SampleUpgrade() {
    UpgradeData data("IncomeUpgrade");
    data.value = 1.1f;
    data.level = 3;
    data.cost = 110;
    data.costMultiplier = 1.1f;
    data.valueIncrease = 0.3f;
    return data;
}

TEST(DataAssetJson, WritesStoredFieldsInDeclarationOrderWithoutSpaces) {
    // The exact text also fixes the float digits: 1.1f must print as 1.1, not as the longer digits
    // it would show once widened to double.
    EXPECT_EQ(DumpCompact(SampleUpgrade().ToJson()),
              R"({"value":1.1,"level":3,"cost":110,"costMultiplier":1.1,"valueIncrease":0.3})");

    LevelData level("LevelData");
    level.cornAmount = {150.0f, 2.5f};
    level.collectedCorn = 7;
    level.pacingMinutes = {1.5f};
    // The two step fields are never set here, so their 0.0 is the default. Whole floats keep a
    // ".0", while the integer 7 does not.
    EXPECT_EQ(DumpCompact(level.ToJson()), R"({"cornAmount":[150.0,2.5],"collectedCorn":7,"pacingMinutes":[1.5],"goalStepPastList":0.0,"pacingStepPastList":0.0})");

    DispensersData board("DispensersData");
    EXPECT_EQ(DumpCompact(board.ToJson()), R"({"dispenserLevels":[0,0,0,0,0,0]})");
}

TEST(DataAssetJson, FloatsRoundTripBitIdentical) {
    // 1e-45f is the smallest subnormal and 3.4028235e38f the largest finite float. 16777217 is
    // 2^24 + 1, which a float cannot hold, so that entry is already 16777216 before it is written.
    const float awkward[] = {1.1f,    0.3f,          3.3000002f,      1e-45f, 3.4028235e38f,
                             -0.0f,   16777217.0f,   0.1f + 0.2f,     1.0f / 3.0f};
    for (const float f : awkward) {
        UpgradeData out("A");
        out.value = f;
        out.costMultiplier = f;
        LevelData levels("L");
        // The negated copy sends the opposite sign through the list as well; for -0.0f that is
        // +0.0f.
        levels.cornAmount = {f, -f};

        UpgradeData in("A");
        in.ApplyJson(Parse(DumpCompact(out.ToJson())));
        LevelData levelsIn("L");
        levelsIn.ApplyJson(Parse(DumpCompact(levels.ToJson())));

        EXPECT_EQ(Bits(in.value), Bits(f)) << f;
        EXPECT_EQ(Bits(in.costMultiplier), Bits(f)) << f;
        // Must stop the test here, since the next lines index both elements.
        ASSERT_EQ(levelsIn.cornAmount.size(), 2u);
        EXPECT_EQ(Bits(levelsIn.cornAmount[0]), Bits(f)) << f;
        EXPECT_EQ(Bits(levelsIn.cornAmount[1]), Bits(-f)) << f;
    }
}

TEST(DataAssetJson, EveryAssetTypeRoundTrips) {
    UpgradeData upgrade = SampleUpgrade();
    UpgradeData upgradeIn("IncomeUpgrade");
    EXPECT_TRUE(upgradeIn.ApplyJson(Parse(DumpCompact(upgrade.ToJson()))).empty());
    EXPECT_EQ(DumpCompact(upgradeIn.ToJson()), DumpCompact(upgrade.ToJson()));

    LevelData level("LevelData");
    level.cornAmount = {150.0f, 300.5f, 1e9f};
    level.collectedCorn = -2;
    LevelData levelIn("LevelData");
    levelIn.ApplyJson(Parse(DumpCompact(level.ToJson())));
    EXPECT_EQ(levelIn.cornAmount, level.cornAmount);
    EXPECT_EQ(levelIn.collectedCorn, -2);

    DispensersData board("DispensersData");
    // Both ends of the 32-bit range must survive, so the numbers may not pass through a float on
    // the way.
    board.dispenserLevels = {2, 3, 0, 1, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()};
    DispensersData boardIn("DispensersData");
    boardIn.ApplyJson(Parse(DumpCompact(board.ToJson())));
    EXPECT_EQ(boardIn.dispenserLevels, board.dispenserLevels);

    DispenserData dispenser("DispenserData");
    dispenser.waitTime = {1.5f, 0.9f};
    dispenser.cornPrefabs = {"Kernels/A", "Kernels/B"};
    DispenserData dispenserIn("DispenserData");
    dispenserIn.ApplyJson(Parse(DumpCompact(dispenser.ToJson())));
    EXPECT_EQ(dispenserIn.waitTime, dispenser.waitTime);
    EXPECT_EQ(dispenserIn.cornPrefabs, dispenser.cornPrefabs);
}

TEST(DataAssetJson, AbsentKeysKeepTheirFieldsAndUnknownKeysAreIgnored) {
    UpgradeData data = SampleUpgrade();
    const auto refused =
        data.ApplyJson(Parse(R"({"value":2,"level":4,"costMultiplier":1.5,"valueIncrease":1,"bonus":9})"));
    // The unknown "bonus" key is skipped without being reported; only a known key with an unusable
    // value counts as refused.
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(data.cost, 110);  // no "cost" key
    EXPECT_EQ(data.value, 2.0f);
    EXPECT_EQ(data.level, 4);
    EXPECT_EQ(data.costMultiplier, 1.5f);
    EXPECT_EQ(data.valueIncrease, 1.0f);
}

TEST(DataAssetJson, ArraysReplaceTheWholeList) {
    DispensersData board("DispensersData");
    board.ApplyJson(Parse(R"({"dispenserLevels":[4,1]})"));
    EXPECT_EQ(board.dispenserLevels, (std::vector<std::int32_t>{4, 1}));
    // An empty array is a value, unlike an absent key: it clears the list.
    board.ApplyJson(Parse(R"({"dispenserLevels":[]})"));
    EXPECT_TRUE(board.dispenserLevels.empty());

    LevelData level("LevelData");
    level.cornAmount = {1, 2, 3, 4};
    level.ApplyJson(Parse(R"({"cornAmount":[9]})"));
    EXPECT_EQ(level.cornAmount, (std::vector<float>{9}));
}

TEST(DataAssetJson, WrongTypedValuesLeaveTheirFieldUnchanged) {
    const struct {
        const char* json;
        const char* refusedKey;
    } cases[] = {
        {R"({"value":"2"})", "value"},
        {R"({"value":null})", "value"},
        {R"({"value":[1]})", "value"},
        {R"({"level":1.5})", "level"},             // not an integer
        {R"({"level":true})", "level"},
        {R"({"cost":2147483648})", "cost"},        // past 32 bits
        {R"({"cost":-2147483649})", "cost"},
        {R"({"cost":{}})", "cost"},
        {R"({"costMultiplier":false})", "costMultiplier"},
    };
    for (const auto& c : cases) {
        UpgradeData data = SampleUpgrade();
        const auto refused = data.ApplyJson(Parse(c.json));
        // Comparing the whole list shows that the bad key is reported once and no other key with
        // it.
        EXPECT_EQ(refused, std::vector<std::string>{c.refusedKey}) << c.json;
        EXPECT_EQ(DumpCompact(data.ToJson()), DumpCompact(SampleUpgrade().ToJson())) << c.json;
    }

    // One bad element refuses the whole list rather than half-replacing it.
    DispensersData board("DispensersData");
    // The bad element sits in the middle, so writing elements as they are read would leave a 3 in
    // front.
    board.dispenserLevels = {1, 2};
    EXPECT_EQ(board.ApplyJson(Parse(R"({"dispenserLevels":[3,"x",4]})")),
              std::vector<std::string>{"dispenserLevels"});
    // A bare number is not taken as a list of one.
    EXPECT_EQ(board.ApplyJson(Parse(R"({"dispenserLevels":5})")),
              std::vector<std::string>{"dispenserLevels"});
    EXPECT_EQ(board.dispenserLevels, (std::vector<std::int32_t>{1, 2}));

    // Other fields of the same object still apply.
    UpgradeData data = SampleUpgrade();
    data.ApplyJson(Parse(R"({"value":"x","level":9})"));
    EXPECT_EQ(data.value, 1.1f);
    EXPECT_EQ(data.level, 9);
}

TEST(DataAssetJson, IntegersAreAcceptedForFloatFields) {
    UpgradeData data("A");
    // 18446744073709551615 is 2^64 - 1, past the signed 64-bit range. As a float it rounds to
    // 2^64, as does the literal it is compared with.
    EXPECT_TRUE(data.ApplyJson(Parse(R"({"value":3,"costMultiplier":18446744073709551615})")).empty());
    EXPECT_EQ(data.value, 3.0f);
    EXPECT_EQ(data.costMultiplier, 18446744073709551615.0f);
}

}  // namespace
}  // namespace pw

// Player-facing float text and the upgrade price arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/number_text.h"
#include "game/foundation/cost_math.h"

namespace pw {
namespace {

TEST(FloatText, GeneralFormatWithSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {2.5f, "2.5"},
        {10.0f, "10"},
        {0.6f, "0.6"},
        {3.3000002f, "3.3"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {1234567.8f, "1234568"},
        {3.4028235e38f, "3.402823E+38"},
        {1e-45f, "1.401298E-45"},
        {-0.0f, "0"},
        {-2.5f, "-2.5"},
        {9999999.0f, "9999999"},
        {1.3f, "1.3"},  // 1.2999999523: the rounding carries through the nines
        {12345675.0f, "1.234568E+07"},  // an exact half rounds away from zero
        {12345665.0f, "1.234567E+07"},
        {0.000123456789f, "0.0001234568"},
        {-1.5e-7f, "-1.5E-07"},
        {1e20f, "1E+20"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << "value " << c.value;
}

TEST(FloatText, NonFiniteValues) {
    EXPECT_EQ(FloatText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FloatText(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(IntText, PlainDecimal) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-40), "-40");
    EXPECT_EQ(IntText(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

TEST(NextCost, CeilingOfTheSinglePrecisionProduct) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t cost;
        float multiplier;
        std::int32_t next;
    } cases[] = {
        {15, 1.5f, 23},    // 22.5 rounds up
        {100, 1.1f, 110},  // exactly 110 in float; in double it would be 110.0000024 -> 111
        {10, 1.1f, 11},
        {40, 1.5f, 60},    // exact product
        {25, 1.2f, 31},    // 1.2f x 25 lands at 30.0000019 in float
        {90, 1.2f, 109},
        {40, 1.0f, 40},
        {7, 1.0f, 7},
        {0, 1.5f, 0},
        {1000000, 1.1f, 1100000},
        {16777217, 1.0f, 16777216},  // the cost itself is rounded to float first
        {2000000000, 1.5f, kMax},    // saturates rather than overflowing
        {kMax, 1.0f, kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextCost(c.cost, c.multiplier), c.next) << c.cost << " x " << c.multiplier;
    }
}

TEST(NextCost, MultiplierOneNeverChangesAGamePrice) {
    std::int32_t cost = 40;
    for (int i = 0; i < 100; ++i) cost = NextCost(cost, 1.0f);
    EXPECT_EQ(cost, 40);
    EXPECT_EQ(NextCost(55, std::numeric_limits<float>::quiet_NaN()), 55);
}

}  // namespace
}  // namespace pw

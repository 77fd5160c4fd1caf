// Random: the same seed gives the same numbers everywhere; ranges keep their bounds.
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace pw {
namespace {

// Published xoshiro128** output for the state {1, 2, 3, 4}: proves the generator is the real one.
TEST(Random, MatchesTheReferenceXoshiro128StarStar) {
    Random random;
    // Replaces the seeded state. The first output comes from the second word: 2 * 5 = 10, rotated
    // left by 7 is 1280, and times 9 is 11520.
    random.SetState({1, 2, 3, 4});
    const std::array<std::uint32_t, 10> expected = {11520u,      0u,          5927040u,    70819200u,
                                                    2031721883u, 1637235492u, 1287239034u, 3734860849u,
                                                    3729100597u, 4258142804u};
    for (std::uint32_t value : expected) EXPECT_EQ(random.NextU32(), value);
}

// Pinned outputs: if one changes, every recorded run and test seed changes with it.
TEST(Random, SeedsGiveTheSameSequenceOnEveryMachine) {
    struct Case {
        std::uint64_t seed;
        std::array<std::uint32_t, 4> raw;
        std::array<int, 4> ints;      // Range(0, 100)
        std::array<float, 3> floats;  // Range(-1.0f, 1.0f)
    };
    // Seeds 0 and ~0 are the two ends of the seed range. Seed 0 must still produce a state that is
    // not all zero, because xoshiro would then return zero forever.
    const Case cases[] = {
        {0, {3737715805u, 2584255861u, 2876756834u, 3286328325u}, {87, 60, 66, 76},
         {0.740509629f, 0.203387976f, 0.339594364f}},
        {1, {1695105466u, 1423115009u, 634581793u, 1068227753u}, {39, 33, 14, 24},
         {-0.210655034f, -0.337310374f, -0.704499841f}},
        {42, {1776835114u, 4165204688u, 17111135u, 2317295270u}, {41, 96, 0, 53},
         {-0.172596633f, 0.939574599f, -0.992032051f}},
        {~0ull, {477689756u, 2493998634u, 555695776u, 607808419u}, {11, 58, 12, 14},
         {-0.777558446f, 0.161358714f, -0.741234064f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // Three separate generators, so each column starts at the first draw. For seed 0 that draw
        // is 3737715805, about 0.87025 of 2^32, which gives 87 in Range(0, 100) and -1 + 2 *
        // 0.87025 = 0.7405 in the float range.
        Random raw(c.seed), ints(c.seed), floats(c.seed);
        for (std::uint32_t v : c.raw) EXPECT_EQ(raw.NextU32(), v);
        for (int v : c.ints) EXPECT_EQ(ints.Range(0, 100), v);
        for (float v : c.floats) EXPECT_EQ(floats.Range(-1.0f, 1.0f), v);
    }
}

TEST(Random, ReseedingRestartsTheSequenceAndStateRoundTrips) {
    Random random(7);
    const std::uint32_t first = random.NextU32();
    // Saved between two draws, so a generator restored from it must continue with the second
    // number.
    const Random::State afterFirst = random.GetState();
    const std::uint32_t second = random.NextU32();
    random.Seed(7);
    EXPECT_EQ(random.NextU32(), first);
    Random copy;
    copy.SetState(afterFirst);
    EXPECT_EQ(copy.NextU32(), second);
}

TEST(Random, IntRangeExcludesTheTopAndReachesEveryValue) {
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values -3 to 3 make seven. The fixed seed makes the result repeatable, so this cannot
    // fail by chance on some runs.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, DegenerateAndExtremeIntRanges) {
    Random random(5);
    EXPECT_EQ(random.Range(5, 5), 5);
    // With the bounds reversed the first argument is returned, as with an empty range.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
    const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so a signed
        // subtraction would overflow.
        const int v = random.Range(lowest, highest);
        EXPECT_LT(v, highest);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random random(11);
    // Each starts at the opposite end, so the first draws pull them into place.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.0001f);
    EXPECT_GT(highest, 0.9999f);

    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(2.5f, 3.5f);
        ASSERT_GE(v, 2.5f);
        ASSERT_LE(v, 3.5f);
    }
}

// A state whose next raw output is `output` (the output depends on the second word only).
Random::State StateGiving(std::uint32_t output) {
    // Works for odd numbers, which are the ones with an inverse mod 2^32. An odd number is its own
    // inverse mod 8, so the start has 3 correct bits; each round doubles them, passing 32 within
    // the five rounds.
    auto inverse = [](std::uint32_t odd) {  // Newton's iteration for the inverse mod 2^32
        std::uint32_t x = odd;
        for (int i = 0; i < 5; ++i) x *= 2u - odd * x;
        return x;
    };
    // Runs the output steps backwards: undo the multiplication by 9, rotate right by 7, then undo
    // the multiplication by 5.
    const std::uint32_t rotated = output * inverse(9);
    const std::uint32_t product = (rotated >> 7) | (rotated << 25);
    // The first word is 1 so that the state is not all zero even for output 0, where the second
    // word becomes 0.
    return {1u, product * inverse(5), 0u, 0u};
}

TEST(Random, ExtremeDrawsLandExactlyOnTheEnds) {
    Random random;
    random.SetState(StateGiving(0xFFFFFFFFu));
    // Drawing from a copy leaves the original on the prepared state, so each check below sees the
    // same extreme draw.
    ASSERT_EQ(Random(random).NextU32(), 0xFFFFFFFFu);
    EXPECT_EQ(Random(random).Value(), 1.0f);
    EXPECT_EQ(Random(random).Range(2.5f, 3.5f), 3.5f);
    random.SetState(StateGiving(0));
    ASSERT_EQ(Random(random).NextU32(), 0u);
    EXPECT_EQ(Random(random).Value(), 0.0f);
    EXPECT_EQ(Random(random).Range(2.5f, 3.5f), 2.5f);
}

TEST(Random, DegenerateAndWideFloatRanges) {
    Random random(13);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 1000; ++i) {
        // Unlike the integer version, reversed float bounds still give values between the two.
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
        // The difference of these bounds overflows float to infinity, so scaling a draw by it
        // would not give a finite result.
        const float wide = random.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        ASSERT_TRUE(std::isfinite(wide));
    }
}

TEST(Random, EngineInstanceIsSharedAndSeedable) {
    Random::Engine().Seed(42);
    Random local(42);
    EXPECT_EQ(Random::Engine().Range(0, 1000), local.Range(0, 1000));
    // Both calls must return the same object, otherwise the seeding above would be lost.
    EXPECT_EQ(&Random::Engine(), &Random::Engine());
}

}  // namespace
}  // namespace pw

// The easing curves against their closed forms at the quarter points, and checks that catch a
// wrong constant in one piece of a piecewise curve.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace pw {
namespace {

struct EaseCase {
    Ease ease;
    std::array<float, 5> at;  // values at t = 0, 0.25, 0.5, 0.75, 1
};

// Computed in double precision from the textbook formulas (back overshoot 1.70158, in-out back
// 1.70158 * 1.525, elastic periods 1/3 and 1/4.5 of the run, bounce 7.5625 / 2.75).
constexpr EaseCase kCases[] = {
    {Ease::Linear, {0.0f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {Ease::InQuad, {0.0f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {Ease::OutQuad, {0.0f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {Ease::InOutQuad, {0.0f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {Ease::InCubic, {0.0f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {Ease::OutCubic, {0.0f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {Ease::InOutCubic, {0.0f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {Ease::InSine, {0.0f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {Ease::InBack, {0.0f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {Ease::InOutBack, {0.0f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {Ease::InElastic, {0.0f, -0.0055243f, -0.0156250f, 0.0883883f, 1.0000000f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.0156250f, 1.0055243f, 1.0000000f}},
    {Ease::InOutElastic, {0.0f, 0.0119694f, 0.5000000f, 0.9880306f, 1.0000000f}},
    {Ease::InBounce, {0.0f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
};

TEST(Ease, MatchesClosedFormsAtQuarterPoints) {
    static_assert(std::size(kCases) == kEaseCount, "every curve has a row");
    for (const EaseCase& c : kCases) {
        for (int i = 0; i < 5; ++i) {
            const float t = 0.25f * static_cast<float>(i);
            EXPECT_NEAR(EaseValue(c.ease, t), c.at[i], 2e-6f) << EaseName(c.ease) << " at t=" << t;
        }
    }
}

// A misplaced breakpoint or offset in a piecewise curve (the bounce arcs, the halves of an in-out
// curve) shows up as a jump; no curve here moves more than a few hundredths per ten-thousandth.
TEST(Ease, EveryCurveIsContinuous) {
    for (int e = 0; e < kEaseCount; ++e) {
        const Ease ease = static_cast<Ease>(e);
        float previous = EaseValue(ease, 0.0f);
        for (int i = 1; i <= 10000; ++i) {
            const float value = EaseValue(ease, static_cast<float>(i) / 10000.0f);
            ASSERT_LT(std::fabs(value - previous), 0.01f) << EaseName(ease) << " at step " << i;
            previous = value;
        }
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int e = 0; e < kEaseCount; ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_FALSE(EaseFromName("outQuad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace pw

// BezierPath against shapes whose arc length is known: a straight line whose control points bunch
// up at one end (even in distance, very uneven in the curve parameter) and a circle made of four
// quarter segments.
#include "engine/path/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace pw {
namespace {

constexpr float kPi = 3.14159265358979f;

// From (0,0,0) to (10,0,0); both control points near the start, so the curve parameter runs fast
// at the start and slow at the end.
BezierPath UnevenLine() {
    return BezierPath({Vec3(0, 0, 0), Vec3(0.5f, 0, 0), Vec3(1, 0, 0), Vec3(10, 0, 0)}, false);
}

// Radius r in the XZ plane around the origin, starting at (r,0,0) and turning towards +Z.
BezierPath Circle(float r) {
    const float k = 0.5522847498f * r;
    return BezierPath({Vec3(r, 0, 0), Vec3(r, 0, k), Vec3(k, 0, r),     //
                       Vec3(0, 0, r), Vec3(-k, 0, r), Vec3(-r, 0, k),   //
                       Vec3(-r, 0, 0), Vec3(-r, 0, -k), Vec3(-k, 0, -r),  //
                       Vec3(0, 0, -r), Vec3(k, 0, -r), Vec3(r, 0, -k)},
                      true);
}

Vec3 OnCircle(float r, float angle) { return Vec3(r * std::cos(angle), 0, r * std::sin(angle)); }

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BezierPath, LengthOfLineAndCircle) {
    EXPECT_NEAR(UnevenLine().length(), 10.0f, 1e-4f);
    // The four-segment circle is 0.03% too far out at its worst; its length is 2 pi r within that.
    EXPECT_NEAR(Circle(5.0f).length(), 2.0f * kPi * 5.0f, 2.0f * kPi * 5.0f * 3e-4f);
}

TEST(BezierPath, PointsAreEvenlySpacedByDistance) {
    const BezierPath line = UnevenLine();
    for (float d = 0.0f; d <= 10.0f; d += 0.5f)
        ExpectNear(line.PointAtDistance(d, EndOfPath::Stop), Vec3(d, 0, 0), 1e-4f);  // linear steps: 6e-3

    const float r = 5.0f;
    const BezierPath circle = Circle(r);
    for (int i = 0; i <= 40; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 40.0f;
        const Vec3 p = circle.PointAtDistance(circle.length() * static_cast<float>(i) / 40.0f, EndOfPath::Stop);
        ExpectNear(p, OnCircle(r, angle), 5e-3f);
    }
}

struct RuleCase {
    EndOfPath rule;
    float distance;
    float x;  // expected point on the 10-unit line
};

TEST(BezierPath, EndOfPathRules) {
    const RuleCase cases[] = {
        {EndOfPath::Stop, -3, 0},     {EndOfPath::Stop, 4, 4},      {EndOfPath::Stop, 13, 10},
        {EndOfPath::Loop, -3, 7},     {EndOfPath::Loop, 4, 4},      {EndOfPath::Loop, 13, 3},
        {EndOfPath::Loop, 27, 7},     {EndOfPath::Reverse, -3, 3},  {EndOfPath::Reverse, 4, 4},
        {EndOfPath::Reverse, 13, 7},  {EndOfPath::Reverse, 23, 3},  {EndOfPath::Reverse, 27, 7},
    };
    const BezierPath line = UnevenLine();
    for (const RuleCase& c : cases) {
        EXPECT_NEAR(line.PointAtDistance(c.distance, c.rule).x, c.x, 2e-3f)
            << "rule " << static_cast<int>(c.rule) << " at " << c.distance;
    }
}

TEST(BezierPath, RotationFacesAlongThePathWithUpKept) {
    const BezierPath line = UnevenLine();
    const Quat q = line.RotationAtDistance(3.0f, EndOfPath::Stop);
    ExpectNear(q * Vec3(0, 0, 1), Vec3(1, 0, 0), 1e-4f);
    ExpectNear(q * Vec3(0, 1, 0), Vec3(0, 1, 0), 1e-4f);

    // A quarter of the way round the circle the direction of travel is -X.
    const BezierPath circle = Circle(5.0f);
    const Quat c = circle.RotationAtDistance(circle.length() * 0.25f, EndOfPath::Loop);
    ExpectNear(c * Vec3(0, 0, 1), Vec3(-1, 0, 0), 1e-3f);
    ExpectNear(c * Vec3(0, 1, 0), Vec3(0, 1, 0), 1e-3f);

    // A path going straight up still gets a valid rotation.
    const BezierPath up({Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(0, 2, 0), Vec3(0, 3, 0)}, false);
    ExpectNear(up.RotationAtDistance(1.0f, EndOfPath::Stop) * Vec3(0, 0, 1), Vec3(0, 1, 0), 1e-4f);
}

TEST(BezierPath, ClosestDistanceOnLineAndCircle) {
    const BezierPath line = UnevenLine();
    EXPECT_NEAR(line.ClosestDistance(Vec3(4, 3, -2)), 4.0f, 1e-3f);
    EXPECT_NEAR(line.ClosestDistance(Vec3(0.3f, 1, 0)), 0.3f, 1e-3f);
    EXPECT_NEAR(line.ClosestDistance(Vec3(-5, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(line.ClosestDistance(Vec3(15, 1, 0)), 10.0f, 1e-3f);

    const float r = 5.0f;
    const BezierPath circle = Circle(r);
    for (const float angle : {0.1f, 1.0f, 2.5f, 3.3f, 4.0f, 5.9f}) {
        const float expected = circle.length() * angle / (2.0f * kPi);
        EXPECT_NEAR(circle.ClosestDistance(OnCircle(r * 1.4f, angle) + Vec3(0, 2, 0)), expected, 8e-3f)
            << "angle " << angle;
        EXPECT_NEAR(circle.ClosestDistance(OnCircle(r * 0.6f, angle)), expected, 8e-3f) << "angle " << angle;
    }
}

TEST(BezierPath, ThroughPassesEveryAnchor) {
    const std::vector<Vec3> anchors = {Vec3(0, 0, 0), Vec3(2, 1, 0), Vec3(4, 0, 3), Vec3(1, -1, 5)};
    for (const bool closed : {false, true}) {
        const BezierPath path = BezierPath::Through(anchors, closed);
        EXPECT_EQ(path.segmentCount(), closed ? 4 : 3);
        for (const Vec3& a : anchors)
            ExpectNear(path.PointAtDistance(path.ClosestDistance(a), EndOfPath::Stop), a, 1e-3f);
    }
}

TEST(BezierPath, BadPointCountsAreRejectedAndAnEmptyPathIsInert) {
    EXPECT_THROW(BezierPath({Vec3(0), Vec3(1), Vec3(2)}, false), std::invalid_argument);
    EXPECT_THROW(BezierPath({Vec3(0), Vec3(1), Vec3(2), Vec3(3), Vec3(4)}, false), std::invalid_argument);
    EXPECT_THROW(BezierPath({Vec3(0), Vec3(1), Vec3(2), Vec3(3)}, true), std::invalid_argument);
    EXPECT_THROW(BezierPath::Through({Vec3(0)}, false), std::invalid_argument);

    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    ExpectNear(empty.PointAtDistance(3.0f, EndOfPath::Loop), Vec3(0), 0.0f);
    EXPECT_EQ(empty.ClosestDistance(Vec3(1, 2, 3)), 0.0f);

    // All four points in one place: length 0, every distance answers that place.
    const BezierPath dot({Vec3(1, 2, 3), Vec3(1, 2, 3), Vec3(1, 2, 3), Vec3(1, 2, 3)}, false);
    EXPECT_EQ(dot.length(), 0.0f);
    ExpectNear(dot.PointAtDistance(5.0f, EndOfPath::Loop), Vec3(1, 2, 3), 0.0f);
}

}  // namespace
}  // namespace pw

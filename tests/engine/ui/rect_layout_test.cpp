// Rectangle placement, canvas scaling and safe-area anchors, as tables of cases.
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The settings are listed as lower anchor, upper anchor, anchored position, size delta and pivot.
// The expected pivot is measured from the parent's pivot, while localMin is measured from the
// rectangle's own pivot.
struct PlaceCase {
    const char* name;
    RectSettings settings;
    Vec2 pivotInParent;
    Vec2 localMin;
    Vec2 size;
};

TEST(RectLayout, PlaceRectInParent) {
    // The parent is a 1080 x 1920 canvas rectangle with its pivot in the middle.
    const Rect parent{Vec2(-540, -960), Vec2(1080, 1920)};
    // The size is the anchor span plus the size delta, and localMin is minus the pivot times that
    // size. In the right-half case the anchors span x from 0 to 540; the pivot is at the right
    // end, moved by -10, which gives 530, and the left edge lies 540 before it.
    const PlaceCase cases[] = {
        {"centred, offset", {Vec2(0.5f), Vec2(0.5f), Vec2(10, 20), Vec2(100, 50), Vec2(0.5f)}, Vec2(10, 20), Vec2(-50, -25), Vec2(100, 50)},
        {"stretched over the parent", {Vec2(0), Vec2(1), Vec2(0), Vec2(0), Vec2(0.5f)}, Vec2(0, 0), Vec2(-540, -960), Vec2(1080, 1920)},
        {"stretched with a 20 inset", {Vec2(0), Vec2(1), Vec2(0), Vec2(-40, -40), Vec2(0.5f)}, Vec2(0, 0), Vec2(-520, -940), Vec2(1040, 1880)},
        {"top-left corner, pivot top-left", {Vec2(0, 1), Vec2(0, 1), Vec2(20, -30), Vec2(200, 100), Vec2(0, 1)}, Vec2(-520, 930), Vec2(0, -100), Vec2(200, 100)},
        {"bottom bar stretched in x", {Vec2(0, 0), Vec2(1, 0), Vec2(0, 50), Vec2(0, 200), Vec2(0.5f, 0)}, Vec2(0, -910), Vec2(-540, 0), Vec2(1080, 200)},
        {"right half, pivot at the right edge", {Vec2(0.5f, 0), Vec2(1, 1), Vec2(-10, 0), Vec2(0, 0), Vec2(1, 0.5f)}, Vec2(530, 0), Vec2(-540, -960), Vec2(540, 1920)},
    };
    for (const PlaceCase& c : cases) {
        const RectPlacement p = PlaceRect(parent, c.settings);
        ExpectNear(p.pivotInParent, c.pivotInParent, c.name);
        ExpectNear(p.local.min, c.localMin, c.name);
        ExpectNear(p.local.size, c.size, c.name);
    }
}

TEST(RectLayout, LocalToParentTranslatesRotatesAndScales) {
    struct Case {
        float degrees;
        Vec2 scale;
        Vec2 local;
        Vec2 parent;
    } cases[] = {
        {0, Vec2(1), Vec2(3, 4), Vec2(103, 204)},
        {90, Vec2(1), Vec2(1, 0), Vec2(100, 201)},
        {90, Vec2(2, 3), Vec2(1, 1), Vec2(97, 202)},  // scaled first: (2, 3), then turned: (-3, 2)
        {0, Vec2(0.5f, 2), Vec2(-10, 10), Vec2(95, 220)},
    };
    for (const Case& c : cases) {
        // The order is scale, turn, then translate. In the last case (-10, 10) scales to (-5, 20),
        // and adding (100, 200) gives (95, 220).
        const Mat3 m = LocalToParent(Vec2(100, 200), c.degrees, c.scale);
        ExpectNear(Apply(m, c.local), c.parent, "local to parent");
        // The inverse exists because no case has a zero scale; it must bring the parent point back
        // to where it started.
        ExpectNear(Apply(glm::inverse(m), c.parent), c.local, "parent to local");
    }
}

// Width and height each give a ratio to the 1080 x 1920 reference, and match blends from the first
// to the second. For 2160 x 960 these are 2 and 0.5: the expected 1 is their geometric mean, where
// a plain average would give 1.25.
TEST(RectLayout, CanvasScaleFactorMatchesWidthHeightOrBlend) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {Vec2(1080, 1920), 0, 1.0f},
        {Vec2(540, 960), 0, 0.5f},
        {Vec2(540, 960), 1, 0.5f},
        {Vec2(1170, 2532), 0, 1170.0f / 1080.0f},
        {Vec2(1170, 2532), 1, 2532.0f / 1920.0f},
        {Vec2(2160, 960), 0.5f, 1.0f},   // twice as wide, half as tall: the blend keeps 1
        {Vec2(2160, 960), 0, 2.0f},
        {Vec2(2160, 960), 7, 0.5f},      // match is clamped to [0, 1]
        {Vec2(0, 0), 0, 1.0f},           // no screen yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor(c.screen, Vec2(1080, 1920), c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Anchors are the safe area's edges divided by the screen size. In landscape the right edge is 132
// + 2172 = 2304 of 2436, and the top is 63 + 1062 = 1125, the full height, so 1. A zero-sized
// screen cannot be divided by and yields the full range instead.
TEST(RectLayout, SafeAreaAnchors) {
    struct Case {
        const char* name;
        Rect safe;
        Vec2 screen;
        AnchorPair anchors;
    } cases[] = {
        {"whole screen", Rect{Vec2(0), Vec2(1080, 1920)}, Vec2(1080, 1920), {Vec2(0), Vec2(1)}},
        {"notch at the top", Rect{Vec2(0), Vec2(1125, 2325)}, Vec2(1125, 2436), {Vec2(0), Vec2(1, 2325.0f / 2436)}},
        {"notch and home bar", Rect{Vec2(0, 102), Vec2(1170, 2328)}, Vec2(1170, 2532), {Vec2(0, 102.0f / 2532), Vec2(1, 2430.0f / 2532)}},
        {"landscape, both sides", Rect{Vec2(132, 63), Vec2(2172, 1062)}, Vec2(2436, 1125), {Vec2(132.0f / 2436, 63.0f / 1125), Vec2(2304.0f / 2436, 1)}},
        {"zero-sized screen", Rect{Vec2(0), Vec2(0)}, Vec2(0), {Vec2(0), Vec2(1)}},
    };
    for (const Case& c : cases) {
        const AnchorPair a = SafeAreaAnchors(c.safe, c.screen);
        ExpectNear(a.min, c.anchors.min, c.name);
        ExpectNear(a.max, c.anchors.max, c.name);
    }
}

}  // namespace
}  // namespace pw

// Rectangles resolved through the hierarchy: canvas scaling to the screen, safe-area anchors,
// rotated and scaled parents, scroll views, and the link under a screen point.
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/tap_handler.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace pw::test {
namespace {

using HierarchyLayout = UiFixture;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(HierarchyLayout, SafeAreaRectangleLinesUpWithTheSafeAreaOnAScaledScreen) {
    Screen::SetSize(1170, 2532);
    Screen::SetSafeArea(ScreenRect{0, 102, 1170, 2328});
    const float scale = 1170.0f / 1080.0f;
    EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-5f);

    GameObject& safe = GameObject::Create("Safe", &canvasObject->transform());
    auto& safeRect = safe.AddComponent<RectTransform>();
    const AnchorPair a = Canvas::SafeAreaAnchorsNow();
    safeRect.set_anchorMin(a.min);
    safeRect.set_anchorMax(a.max);
    safeRect.set_sizeDelta(Vec2(0));
    Vec2 corners[4];
    safeRect.GetScreenCorners(corners);
    ExpectNear(corners[0], Vec2(0, 102), "safe bottom-left");
    ExpectNear(corners[2], Vec2(1170, 2430), "safe top-right");

    // A 100-unit bar along the bottom of the safe area, inset 20 units from each side.
    GameObject& bar = Box("Bar", Vec2(0, 0), Vec2(-40, 100), &safe);
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.set_anchorMin(Vec2(0, 0));
    barRect.set_anchorMax(Vec2(1, 0));
    barRect.set_pivot(Vec2(0.5f, 0));
    barRect.GetScreenCorners(corners);
    ExpectNear(corners[0], Vec2(20 * scale, 102), "bar bottom-left");
    ExpectNear(corners[2], Vec2(1170 - 20 * scale, 102 + 100 * scale), "bar top-right");
    EXPECT_TRUE(barRect.ContainsScreenPoint(Vec2(585, 110)));
    EXPECT_FALSE(barRect.ContainsScreenPoint(Vec2(585, 90))) << "below the safe area";
}

TEST_F(HierarchyLayout, ChildrenFollowTheirParentsRotationAndScale) {
    GameObject& parent = Box("Parent", Vec2(100, 0), Vec2(400, 200));
    parent.transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    parent.transform().SetLocalScale(Vec3(2, 2, 1));
    GameObject& child = Box("Child", Vec2(50, 0), Vec2(20, 10), &parent);
    // The child's centre: 50 units along the parent's x axis, doubled and turned onto +y.
    const RectTransform& rt = *child.GetComponent<RectTransform>();
    ExpectNear(Apply(rt.localToScreen(), Vec2(0)), At(Vec2(100, 100)), "centre");
    Vec2 corners[4];
    rt.GetScreenCorners(corners);
    ExpectNear(corners[0], At(Vec2(100 + 10, 100 - 20)), "bottom-left corner lands right of the centre, below");
    EXPECT_TRUE(rt.ContainsScreenPoint(At(Vec2(100 + 9, 100 + 19))));
    EXPECT_FALSE(rt.ContainsScreenPoint(At(Vec2(100 + 19, 100 + 9)))) << "the unrotated box would hold this";
    EXPECT_EQ(rt.ScreenToLocal(At(Vec2(0))).has_value(), true);
    parent.transform().SetLocalScale(Vec3(0, 0, 0));
    EXPECT_FALSE(rt.ScreenToLocal(At(Vec2(0))).has_value());
}

TEST_F(HierarchyLayout, ScrollViewMovesContentAndClipsHits) {
    GameObject& view = Box("View", Vec2(0), Vec2(400, 400));
    ScrollView& scroll = view.AddComponent<ScrollView>();
    GameObject& content = GameObject::Create("Content", &view.transform());
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.set_anchorMin(Vec2(0, 1));
    contentRect.set_anchorMax(Vec2(1, 1));
    contentRect.set_pivot(Vec2(0.5f, 1));
    contentRect.set_sizeDelta(Vec2(0, 1000));
    scroll.content = &contentRect;
    Box("Top item", Vec2(0, 450), Vec2(400, 100), &content);  // offsets from the content centre
    Box("Bottom item", Vec2(0, -450), Vec2(400, 100), &content);
    rt.RunFrames(1);

    EXPECT_FLOAT_EQ(scroll.scrollRange(), 600);
    EXPECT_EQ(HitName(At(Vec2(0, 150))), "Top item");
    EXPECT_EQ(HitName(At(Vec2(0, -750))), "none") << "the bottom item lies below the viewport";

    scroll.set_verticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 600);
    EXPECT_EQ(HitName(At(Vec2(0, -150))), "Bottom item");
    EXPECT_EQ(HitName(At(Vec2(0, 750))), "none") << "the top item lies above the viewport";

    // A drag down by 300 pixels (300 units on the reference screen) scrolls half way back up.
    ui().PointerDown(At(Vec2(0, -150)));
    ui().PointerMove(At(Vec2(0, -300)));
    ui().PointerUp(At(Vec2(0, -450)));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.5f);
    ui().PointerMove(At(Vec2(0, -600)));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.5f) << "released: no more scrolling";
}

TEST_F(HierarchyLayout, LinkUnderAScreenPoint) {
    // Half the reference size: the canvas scale is 0.5, one unit is half a pixel.
    Screen::SetSize(540, 960);
    Text& text = Rectangle("Label", Vec2(0), Vec2(540, 300)).AddComponent<Text>();
    text.fontSize = 40;  // 20 units a character, 27 characters a line, lines 48 units apart
    text.set_text(R"(Read our <link="studio.example/privacy-policy/">privacy policy</link> and <link="">terms of use</link>.)");
    ASSERT_EQ(text.displayText(), "Read our privacy policy and terms of use.");
    // The label's top-left corner is at (-270, 150) units from the screen centre (270, 480) px.
    auto glyphCentre = [](int column, int line) {
        return Vec2(270, 480) + 0.5f * Vec2(-270 + 20 * column + 10, 150 - 48 * line - 24);
    };
    struct Case {
        const char* name;
        Vec2 point;
        const char* link;  // null: no link there
    } cases[] = {
        {"inside 'privacy policy'", glyphCentre(12, 0), "studio.example/privacy-policy/"},
        {"last letter of the link", glyphCentre(22, 0), "studio.example/privacy-policy/"},
        {"the space after it", glyphCentre(23, 0), nullptr},
        {"plain text before it", glyphCentre(3, 0), nullptr},
        {"the second link, wrapped onto line 2", glyphCentre(5, 1), ""},
        {"past the end of line 2", glyphCentre(20, 1), nullptr},
        {"below the text, inside the label", glyphCentre(5, 4), nullptr},
        {"outside the label", Vec2(10, 10), nullptr},
    };
    for (const Case& c : cases) {
        const TextLink* link = text.LinkAt(c.point);
        EXPECT_STREQ(link ? link->id.c_str() : nullptr, c.link) << c.name;
    }
}

}  // namespace
}  // namespace pw::test

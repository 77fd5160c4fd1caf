// The screen chrome on a headless UI: the safe-area fit on a notched and a plain screen, the
// toggle-gated button, the privacy panel's open and close, the link label's taps, and the opening
// image's fade at the start of a scene.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/screen.h"
#include "engine/ui/tap_handler.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/hyperlinks_tmp.h"
#include "game/ads/opening_out.h"
#include "game/ads/privacy_panel_controller.h"
#include "game/ads/safe_area.h"
#include "game/ads/toggles_check.h"
#include "tests/engine/ui/ui_fixture.h"

namespace pw::test {
namespace {

class ScreenChrome : public UiFixture {};

// ---- Safe area ---------------------------------------------------------------------------------

struct SafeAreaCase {
    const char* name;
    int width, height;
    ScreenRect safeArea;
    AnchorPair anchors;
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.name; }

class SafeAreaFit : public ScreenChrome, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaFit, AnchorsFitTheSafeAreaAtCreationAndFollowItsChanges) {
    const SafeAreaCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeArea(c.safeArea);
    GameObject& frame = Rectangle("Safe Frame", Vec2(0.0f), Vec2(0.0f));
    frame.AddComponent<SafeArea>();
    const RectTransform& rect = *frame.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect.anchorMin().x, c.anchors.min.x);
    EXPECT_FLOAT_EQ(rect.anchorMin().y, c.anchors.min.y);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, c.anchors.max.x);
    EXPECT_FLOAT_EQ(rect.anchorMax().y, c.anchors.max.y);

    // A phone turned, or a page whose insets arrive late: the frame follows within the frame.
    Screen::SetSafeArea(ScreenRect{0, 0, static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2});
    rt.RunFrames(1);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(rect.anchorMax().y, 0.5f);
    EXPECT_FLOAT_EQ(rect.anchorMin().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaFit,
    ::testing::Values(
        // The whole screen is safe.
        SafeAreaCase{"Plain", 1080, 1920, {0, 0, 1080, 1920}, {Vec2(0.0f), Vec2(1.0f)}},
        // A notch of 132 px at the top and a home bar of 102 px at the bottom.
        SafeAreaCase{"NotchedPortrait", 1125, 2436, {0, 102, 1125, 2202}, {Vec2(0.0f, 102.0f / 2436.0f), Vec2(1.0f, 2304.0f / 2436.0f)}},
        // Turned on its side: the notch and the bar eat the left and right ends, the bar the bottom too.
        SafeAreaCase{"NotchedLandscape", 2436, 1125, {132, 63, 2172, 1062},
                     {Vec2(132.0f / 2436.0f, 63.0f / 1125.0f), Vec2(2304.0f / 2436.0f, 1.0f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenChrome, SafeAreaLeavesAnObjectWithoutARectangleAlone) {
    Screen::SetSafeArea(ScreenRect{0, 100, 1080, 1720});
    GameObject& plain = GameObject::Create("Plain");
    plain.AddComponent<SafeArea>();
    EXPECT_EQ(plain.GetComponent<RectTransform>(), nullptr);
}

// ---- Toggle-gated button ------------------------------------------------------------------------

struct GateCase {
    const char* name;
    std::vector<int> taps;  // which toggle each tap flips, in order
    bool usable;
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class ToggleGate : public ScreenChrome, public ::testing::WithParamInterface<GateCase> {
protected:
    // Three toggles that start off, each reporting to the gate on the button.
    void Build() {
        GameObject& accept = Box("Accept", Vec2(0.0f, -300.0f), Vec2(300.0f, 100.0f));
        button = &ButtonOn(accept);
        gate = &accept.AddComponent<TogglesCheck>();
        for (int i = 0; i < 3; ++i) {
            GameObject& t = Box("Toggle " + std::to_string(i), Vec2(0.0f, 200.0f * i), Vec2(100.0f));
            Toggle& toggle = t.AddComponent<Toggle>();
            toggle.onValueChanged.Add(Ref<TogglesCheck>(gate), &TogglesCheck::OnSwitch, "TogglesCheck.OnSwitch");
            toggles.push_back(&toggle);
        }
    }
    Button* button = nullptr;
    TogglesCheck* gate = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_P(ToggleGate, TheButtonWorksOnlyWhileAllThreeTogglesAreOn) {
    Build();
    rt.RunFrames(1);
    EXPECT_FALSE(button->interactable) << "locked from the first frame";
    for (int i : GetParam().taps) ui().Tap(At(Vec2(0.0f, 200.0f * i)));
    EXPECT_EQ(button->interactable, GetParam().usable);
    EXPECT_EQ(ui().Tap(At(Vec2(0.0f, -300.0f))).acted, GetParam().usable);
    EXPECT_EQ(counter->hits, GetParam().usable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ToggleGate,
    ::testing::Values(GateCase{"None", {}, false}, GateCase{"TwoOfThree", {0, 2}, false},
                      GateCase{"AllThree", {0, 1, 2}, true}, GateCase{"AllThreeThenOneOff", {0, 1, 2, 1}, false},
                      GateCase{"OneOffAndOnAgain", {0, 1, 2, 1, 1}, true},
                      // Off again twice: the count only goes back up with them.
                      GateCase{"TwoOffOneOn", {0, 1, 2, 0, 1, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Privacy panel ------------------------------------------------------------------------------

TEST_F(ScreenChrome, PrivacyPanelOpensHidingItsButtonAndClosesShowingIt) {
    GameObject& panel = Box("Panel", Vec2(0.0f), Vec2(800.0f));
    GameObject& open = Box("Open", Vec2(-400.0f, 800.0f), Vec2(150.0f, 80.0f));
    auto& controller = GameObject::Create("Privacy").AddComponent<PrivacyPanelController>();
    controller.panel = Ref<GameObject>(panel);
    controller.button = Ref<GameObject>(open);
    open.AddComponent<Button>().onClick.AddNoArgs(Ref<PrivacyPanelController>(controller),
                                                  &PrivacyPanelController::PrivacyPanel);
    GameObject& close = Box("Close", Vec2(350.0f, 350.0f), Vec2(80.0f), &panel);
    close.AddComponent<Button>().onClick.AddNoArgs(Ref<PrivacyPanelController>(controller),
                                                   &PrivacyPanelController::PrivacyPanel);
    panel.SetActive(false);
    rt.RunFrames(1);

    ASSERT_TRUE(ui().Tap(At(Vec2(-400.0f, 800.0f))).acted);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(open.activeSelf());
    EXPECT_FALSE(ui().Tap(At(Vec2(-400.0f, 800.0f))).acted) << "the hidden button takes no tap";
    ASSERT_TRUE(ui().Tap(At(Vec2(350.0f, 350.0f))).acted);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(open.activeSelf()) << "two calls leave both as they were";
}

// ---- Link label ---------------------------------------------------------------------------------

class LinkLabel : public ScreenChrome {
protected:
    LinkLabel() {
        GameObject& object = Rectangle("Links", Vec2(0.0f), Vec2(800.0f, 100.0f));
        label = &object.AddComponent<Text>(
            "Read the <link=\"www.popworks.example/terms/\">terms</link> or <link=\"\">nothing</link> here.");
        object.AddComponent<HyperlinksTMP>().textMessage = Ref<Text>(label);
        rt.RunFrames(1);
    }
    // The screen point in the middle of a character of the shown text.
    Vec2 CharacterAt(size_t index) const {
        for (const GlyphBox& g : label->LayoutGlyphs())
            if (g.index == index) return Apply(label->gameObject().GetComponent<RectTransform>()->localToScreen(), g.box.center());
        ADD_FAILURE() << "no glyph " << index;
        return Vec2(0.0f);
    }
    size_t IndexOf(const char* word) const { return label->displayText().find(word); }

    Text* label = nullptr;
    UrlRecorder urls;
    LogCapture log;
};

TEST_F(LinkLabel, ATapOnALinkOpensItsPageAndLogsIt) {
    ui().Tap(CharacterAt(IndexOf("terms") + 2));
    EXPECT_EQ(urls.Urls(), (std::vector<std::string>{"http://www.popworks.example/terms/"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Open link www.popworks.example/terms/"));
}

TEST_F(LinkLabel, TapsBesideTheLinksOrOnAnEmptyLinkOpenNothingAndLogNothing) {
    const std::vector<Vec2> misses = {
        CharacterAt(IndexOf("Read")),         // plain text of the label
        CharacterAt(IndexOf("nothing") + 1),  // a link with an empty id
        CharacterAt(IndexOf("here")),
    };
    for (Vec2 p : misses) ui().Tap(p);
    EXPECT_TRUE(urls.Urls().empty());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Open link"));
}

// ---- Opening image ------------------------------------------------------------------------------

TEST_F(ScreenChrome, OpeningImageShowsHalfASecondFadesAndIsGoneAtOneSecond) {
    GameObject& overlay = Box("Opening Overlay", Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    auto& out = overlay.AddComponent<OpeningOut>();
    out.openingImage = Ref<Image>(*overlay.GetComponent<Image>());
    const Ref<GameObject> alive(overlay);
    const Ref<Image> image(*overlay.GetComponent<Image>());
    struct Moment {
        int frame;  // from the first frame, at 60 frames a second
        float alpha;
        float tolerance;
    };
    // The fade starts at 0.5 s and takes 0.35 s with the default (out-quadratic) easing.
    const Moment moments[] = {{1, 1.0f, 0.0f}, {30, 1.0f, 0.0f}, {41, 0.2f, 0.2f}, {52, 0.0f, 0.0f}, {59, 0.0f, 0.0f}};
    int frame = 0;
    for (const Moment& m : moments) {
        rt.RunFrames(m.frame - frame);
        frame = m.frame;
        ASSERT_TRUE(alive) << "frame " << m.frame;
        EXPECT_NEAR(image->color().w, m.alpha, m.tolerance) << "frame " << m.frame;
    }
    rt.RunFrames(62 - frame);
    EXPECT_FALSE(alive) << "the overlay is removed at 1 s";
}

}  // namespace
}  // namespace pw::test

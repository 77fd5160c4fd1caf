// The UI canvas drawn over the scene: a button's tint follows its interactable state (its own
// flag and the canvas groups above it), group alpha fades what it holds, a slider fills up to its
// value, a toggle hides its check mark while off, and labels are drawn with the real font.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/render/render_fixture.h"

namespace pw::test {
namespace {

// The canvas's reference is 1080 x 1920 on a 270 x 480 screen: one pixel is four canvas units.
class UiRender : public RenderFixture {
protected:
    UiRender() {
        AddCamera(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    GameObject& Box(const char* name, Vec2 offset, Vec2 size, Vec4 color, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.set_anchoredPosition(offset);
        rt.set_sizeDelta(size);
        go.AddComponent<Image>().set_color(color);
        return go;
    }
    // Screen pixel of a point given in canvas units from the screen centre.
    static Vec2 Px(Vec2 fromCentre) { return Vec2(kWidth, kHeight) * 0.5f + fromCentre / 4.0f; }

    GameObject* canvas = nullptr;
};

struct TintCase {
    const char* name;
    bool interactable;
    bool groupInteractable;
    float groupAlpha;
    int expected;  // grey level at the button's centre, over a black background
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }

class ButtonTint : public UiRender, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ButtonTint, FollowsInteractableAndGroupAlpha) {
    const TintCase& c = GetParam();
    GameObject& panel = GameObject::Create("Panel", &canvas->transform());
    panel.AddComponent<RectTransform>().Stretch();
    auto& group = panel.AddComponent<CanvasGroup>();
    group.interactable = c.groupInteractable;
    group.set_alpha(c.groupAlpha);
    GameObject& go = Box("Button", Vec2(0.0f), Vec2(400.0f, 200.0f), Vec4(1.0f), &panel);
    auto& button = go.AddComponent<Button>();
    button.targetGraphic = go.GetComponent<Image>();
    button.interactable = c.interactable;
    RunAndCapture(1);
    const Rgb p = At(Px(Vec2(0.0f)));
    EXPECT_NEAR(p.r, c.expected, 3) << Str(p);
    EXPECT_NEAR(p.g, c.expected, 3) << Str(p);
    // Outside the button the background shows.
    EXPECT_EQ(At(Px(Vec2(0.0f, 160.0f))).r, 0);
}

// Disabled tint: 0.784 grey at half alpha.
INSTANTIATE_TEST_SUITE_P(States, ButtonTint,
                         ::testing::Values(TintCase{"Interactable", true, true, 1.0f, 255},
                                           TintCase{"NotInteractable", false, true, 1.0f, 100},
                                           TintCase{"GroupNotInteractable", true, false, 1.0f, 100},
                                           TintCase{"HalfFadedGroup", true, true, 0.5f, 128},
                                           TintCase{"InvisibleGroup", true, true, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRender, TintChangesWhenTheButtonTurnsInteractable) {
    GameObject& go = Box("Button", Vec2(0.0f), Vec2(400.0f, 200.0f), Vec4(0.2f, 0.8f, 0.3f, 1.0f));
    auto& button = go.AddComponent<Button>();
    button.interactable = false;
    RunAndCapture(1);
    const Rgb disabled = At(Px(Vec2(0.0f)));
    button.interactable = true;
    RunAndCapture(1);
    const Rgb enabled = At(Px(Vec2(0.0f)));
    EXPECT_NEAR(enabled.g, 204, 3) << Str(enabled);
    EXPECT_NEAR(disabled.g, 80, 3) << Str(disabled);  // 0.8 x 0.784 x half alpha
}

TEST_F(UiRender, SliderFillsUpToItsValue) {
    GameObject& track = Box("Track", Vec2(0.0f), Vec2(800.0f, 80.0f), Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    GameObject& fill = Box("Fill", Vec2(0.0f), Vec2(0.0f), Vec4(0.0f, 1.0f, 0.0f, 1.0f), &track);
    auto& fillRect = *fill.GetComponent<RectTransform>();
    fillRect.set_anchorMin(Vec2(0.0f));
    fillRect.set_anchorMax(Vec2(1.0f));
    auto& slider = track.AddComponent<Slider>();
    slider.fillRect = &fillRect;
    for (float value : {0.25f, 0.75f}) {
        SCOPED_TRACE(value);
        slider.set_value(value);
        RunAndCapture(1);
        for (float at : {0.1f, 0.5f, 0.9f}) {
            const Rgb p = At(Px(Vec2(-400.0f + 800.0f * at, 0.0f)));
            EXPECT_EQ(Dominant(p), at < value ? 'g' : 'b') << at << " " << Str(p);
        }
    }
}

TEST_F(UiRender, ToggleHidesItsCheckMarkWhileOff) {
    GameObject& box = Box("Toggle", Vec2(0.0f), Vec2(200.0f, 200.0f), Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    GameObject& check = Box("Check", Vec2(0.0f), Vec2(100.0f, 100.0f), Vec4(1.0f, 0.0f, 0.0f, 1.0f), &box);
    auto& toggle = box.AddComponent<Toggle>();
    toggle.graphic = check.GetComponent<Image>();
    RunAndCapture(1);
    EXPECT_EQ(Dominant(At(Px(Vec2(0.0f)))), 'b');
    toggle.SetIsOnWithoutNotify(true);
    RunAndCapture(1);
    EXPECT_EQ(Dominant(At(Px(Vec2(0.0f)))), 'r');
}

TEST_F(UiRender, LabelIsDrawnWithTheFontInsideItsRectangle) {
    ASSERT_TRUE(renderer->text().fontLoaded()) << "fonts-dejavu-core is not installed";
    GameObject& go = GameObject::Create("Label", &canvas->transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.set_sizeDelta(Vec2(800.0f, 200.0f));
    auto& label = go.AddComponent<Text>("<b>MONEY</b> 1234");
    label.fontSize = 100.0f;
    label.alignH = TextAlignH::Center;
    label.alignV = TextAlignV::Middle;
    RunAndCapture(1);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = At(Vec2(x, y));
            if (p.r < 128) continue;
            const Vec2 c = (Vec2(x, y) - Vec2(kWidth, kHeight) * 0.5f) * 4.0f;
            (std::abs(c.x) <= 400.0f && std::abs(c.y) <= 100.0f ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace pw::test

// The UI shortcuts reach the right widget value and leave the neighbouring values alone.
#include "engine/tween/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "tests/engine/tween/tween_fixture.h"

namespace pw::test {
namespace {

// Listens to a slider the way a scene binds a response.
struct ValueListener : Component {
    std::vector<float> heard;
    // Keeps the values in the order they arrive, so the size of heard counts how often the event
    // was raised and its front is the first step.
    void Hear(float v) { heard.push_back(v); }
};

TEST_F(TweenTest, FadesChangeOnlyTheAlpha) {
    auto& text = go.AddComponent<Text>();
    auto& image = GameObject::Create("Icon").AddComponent<Image>();
    auto& label = GameObject::Create("Label").AddComponent<WorldText>();
    auto& group = GameObject::Create("Panel").AddComponent<CanvasGroup>();
    text.set_color(Vec4(0.2f, 0.4f, 0.6f, 0.0f));
    image.set_color(Vec4(1, 0, 0, 1));
    label.set_color(Vec4(0, 0, 1, 1));
    group.set_alpha(0.0f);
    // Frames here last a sixtieth of a second, so 0.55 s is 33 frames: the check after 11 finds
    // the linear fade a third of the way, and the 22 that follow finish it.
    FadeTo(text, 1.0f, 0.55f).SetEase(Ease::Linear);
    FadeTo(image, 0.0f, 0.25f);
    FadeTo(label, 0.5f, 0.25f);
    FadeTo(group, 1.0f, 0.25f);
    rt.RunFrames(11);
    EXPECT_NEAR(text.color().w, 1.0f / 3.0f, 1e-5f);
    rt.RunFrames(22);
    // Compared exactly: the last step has to land on the target itself, and red, green and blue
    // must come through unchanged.
    EXPECT_EQ(text.color(), Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(image.color(), Vec4(1, 0, 0, 0));
    EXPECT_EQ(label.color(), Vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(group.alpha(), 1.0f);
}

TEST_F(TweenTest, SliderFillAndAnchorTweens) {
    auto& slider = go.AddComponent<Slider>();
    slider.maxValue = 100.0f;
    auto& listener = go.AddComponent<ValueListener>();
    slider.onValueChanged.Add(Ref<ValueListener>(listener), &ValueListener::Hear);
    auto& image = go.AddComponent<Image>();
    image.set_fillAmount(0.0f);
    auto& rect = GameObject::Create("Icon").AddComponent<RectTransform>();
    rect.set_anchoredPosition(Vec2(-285, 40));

    ValueTo(slider, 50.0f, 0.25f).SetEase(Ease::Linear);
    FillTo(image, 1.0f, 0.5f);
    AnchorXTo(rect, -30.0f, 0.25f);
    rt.RunFrames(15);
    EXPECT_EQ(slider.value(), 50.0f);
    ASSERT_EQ(listener.heard.size(), 15u) << "every step raises the slider's value change";
    // The first frame already moves the value: one step of 15 towards 50 is 3.33, not the starting
    // 0.
    EXPECT_NEAR(listener.heard.front(), 50.0f / 15.0f, 1e-4f);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(-30, 40));
    EXPECT_NEAR(image.fillAmount(), 0.75f, 1e-5f) << "half-way, out-quadratic";

    // Started once the 15 frames of AnchorXTo are over, so the two do not compete for x. The next
    // 15 frames cover its 6 and the second half of the 30-frame fill.
    AnchorTo(rect, Vec2(10, 20), 0.1f);
    rt.RunFrames(15);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(10, 20));
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

}  // namespace
}  // namespace pw::test

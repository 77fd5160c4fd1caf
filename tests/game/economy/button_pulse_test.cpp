// The button pulse of the upgrade panel: its cycle, its end when the button is hidden, a fresh
// pulse on the next call, and the merge board asking for it when it shows its button.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/merge_manager.h"
#include "game/economy/upgrade_manager.h"

namespace pw {
namespace {

class ButtonPulse : public ::testing::Test {
protected:
    Runtime rt;
    UpgradeManager& panel = GameObject::Create("Upgrade Panel").AddComponent<UpgradeManager>();
    GameObject& canvas = [] () -> GameObject& {
        GameObject& c = GameObject::Create("Canvas");
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>();
        return c;
    }();
    GameObject& buttonObject = GameObject::Create("Merge Button", &canvas.transform());
    RectTransform& button = buttonObject.AddComponent<RectTransform>();

    float ScaleX() const { return button.transform().localScale().x; }
    int Chains() const { return TweenSystem::Get().Count(TweenId(button)); }
};

TEST_F(ButtonPulse, GrowsAndShrinksEveryHalfCycleWhileShown) {
    rt.RunFrames(1);
    EXPECT_EQ(UpgradeManager::instance.get(), &panel);
    panel.HighlightButton(button);
    EXPECT_EQ(Chains(), 1) << "the tween carries the button as its id";
    // The tween advances from this frame on: at frame 1 + 45 (0.75 s) the button is at its peak.
    struct Mark {
        int frame;
        float scaleX;
    } marks[] = {{46, 1.085f}, {91, 1.0f}, {136, 1.085f}, {181, 1.0f}, {226, 1.085f}};
    for (const Mark& m : marks) {
        rt.RunFrames(m.frame - static_cast<int>(Time::frameCount()));
        EXPECT_NEAR(ScaleX(), m.scaleX, 1e-5f) << "frame " << m.frame;
        EXPECT_EQ(button.transform().localScale().z, 0.0f);
        EXPECT_EQ(Chains(), 1) << "one tween at a time per chain";
    }
    // Halfway back the default easing (out-quadratic) is past the linear midpoint.
    rt.RunFrames(23);
    EXPECT_LT(ScaleX(), 1.0f + 0.085f * 0.5f);
    EXPECT_GT(ScaleX(), 1.0f);
}

TEST_F(ButtonPulse, AHiddenButtonFinishesItsCycleThenStops) {
    rt.RunFrames(1);
    panel.HighlightButton(button);
    rt.RunFrames(30);  // on the way out
    buttonObject.SetActive(false);
    rt.RunFrames(60);  // the cycle ends at frame 91
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f) << "the cycle under way is finished";
    EXPECT_EQ(Chains(), 0) << "no new cycle for an inactive button";
    rt.RunFrames(120);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);

    // Shown again: nothing pulses until the next call, which starts a pulse of its own.
    buttonObject.SetActive(true);
    rt.RunFrames(10);
    EXPECT_EQ(Chains(), 0);
    panel.HighlightButton(button);
    EXPECT_EQ(Chains(), 1);
}

TEST_F(ButtonPulse, InactiveButtonsNeverPulseAndCallsRunSideBySide) {
    rt.RunFrames(1);
    canvas.SetActive(false);  // inactive through its parent
    panel.HighlightButton(button);
    rt.RunFrames(60);
    EXPECT_EQ(Chains(), 0);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-6f);

    canvas.SetActive(true);
    panel.HighlightButton(button);
    rt.RunFrames(20);
    panel.HighlightButton(button);
    EXPECT_EQ(Chains(), 2) << "a second call neither stops nor joins the first";
    KillTweens(TweenId(button));
    EXPECT_EQ(Chains(), 0);
}

TEST_F(ButtonPulse, ADestroyedButtonOrPanelEndsThePulseQuietly) {
    rt.RunFrames(1);
    panel.HighlightButton(button);
    rt.Destroy(panel.gameObject());
    rt.RunFrames(200);
    EXPECT_EQ(Chains(), 0) << "the cycle under way ends, no new one starts";
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f) << "and the button is back to its size";

    UpgradeManager& second = GameObject::Create("Second Panel").AddComponent<UpgradeManager>();
    rt.RunFrames(1);
    second.HighlightButton(button);
    rt.Destroy(buttonObject);
    rt.RunFrames(200);
    EXPECT_EQ(TweenSystem::Get().activeCount(), 0);
}

TEST_F(ButtonPulse, TheMergeBoardPulsesItsButtonWhenItShowsIt) {
    GameObject& boardObject = GameObject::Create("Board");
    MergeManager& board = boardObject.AddComponent<MergeManager>();
    board.mergeButton = Ref<GameObject>(buttonObject);
    rt.RunFrames(1);
    for (int i = 0; i < 3; ++i) board.dispenserLevels[1].dispensers.emplace_back(GameObject::Create("D").transform());
    board.OnDispensersChanged();
    EXPECT_TRUE(buttonObject.activeSelf());
    EXPECT_EQ(board.levelIndex, 1);
    EXPECT_EQ(Chains(), 1);

    board.dispenserLevels[1].dispensers.pop_back();
    board.OnDispensersChanged();
    EXPECT_FALSE(buttonObject.activeSelf());
    rt.RunFrames(120);
    EXPECT_EQ(Chains(), 0) << "the hidden button's pulse ran out";
}

}  // namespace
}  // namespace pw

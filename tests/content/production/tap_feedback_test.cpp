// A finger on the machine gets a visible answer where it landed (a ring that spreads and fades,
// as the rod speeds up); a finger on a control gets the control's own answer: no ring, and the
// rod keeps its speed (a tap on an upgrade buys it, it does not stir the corn).
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/production/rod.h"
#include "game/production/tap_ripple.h"
#include "tests/content/production/board_fixture.h"

namespace pw::test {
namespace {

Vec2 CentreOf(const GameObject& go) {
    Vec2 c[4];
    go.GetComponent<RectTransform>()->GetScreenCorners(c);
    return 0.25f * (c[0] + c[1] + c[2] + c[3]);
}

TEST(TapFeedback, ATapOnTheMachineSpreadsARingAndBoostsTheRodAndATapOnAButtonDoesNeither) {
    Board game({1, 0, 0, 0});
    Runtime& runtime = game.runtime;
    TapRipple& ripple = *runtime.FindObjectOfType<TapRipple>();
    ScriptedInput& script = Input::System().scripted();
    const Vec2 plate(540.0f, 900.0f);  // the middle of the plate on the reference screen

    const float resting = Rod::instance->RotSpeed;
    script.Tap(runtime.frameCount() + 1, plate);
    runtime.RunFrames(2);
    GameObject* ring = ripple.latest();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_NEAR(glm::length(CentreOf(*ring) - plate), 0.0f, 1.0f) << "where the finger landed";
    EXPECT_GT(Rod::instance->RotSpeed, resting) << "the boost it shows";
    runtime.RunSeconds(TapRipple::kSeconds * 0.5);
    EXPECT_GT(ring->transform().localScale().x, TapRipple::kStartScale) << "spreading";
    EXPECT_LT(ring->GetComponent<CanvasGroup>()->alpha(), 1.0f) << "fading";
    runtime.RunSeconds(TapRipple::kSeconds);
    EXPECT_FALSE(ring->activeSelf()) << "gone";

    // Back at rest before the next finger, so that a boost would show (the decay may dip under
    // the resting speed until the next physics step lifts it back).
    for (int i = 0; i < 600 && Rod::instance->RotSpeed > Rod::instance->Defaultspeed; ++i) runtime.RunFrames(1);
    ASSERT_LE(Rod::instance->RotSpeed, Rod::instance->Defaultspeed);
    for (const char* control : {"Income Button", "Speed Button"}) {
        const Vec2 button = CentreOf(*runtime.Find(control));
        script.Tap(runtime.frameCount() + 1, button);
        runtime.RunFrames(2);
        EXPECT_EQ(ripple.latest(), ring) << "no new ring under " << control;
        EXPECT_FALSE(ring->activeSelf());
        EXPECT_LE(Rod::instance->RotSpeed, Rod::instance->Defaultspeed) << "no boost from " << control;
    }
}

}  // namespace
}  // namespace pw::test

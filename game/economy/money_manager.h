// Money earned by play: a payout adds its whole part to the stored "Money", announces the change
// and shows a floating "+amount" label where the money was earned.
//
// Readable at peak: with a label camera set, the labels are laid out as the player sees them,
// after every frame's moves. A payout whose label would overlap one still rising counts into that
// label instead (it shows the sum: "+12", not "+1+10+1" in a smear); two labels that come to
// overlap later become one, the one that stays longer on screen showing their sum; and no label
// rises into the screen rectangles it must keep clear of (the level bar and the panels of the top
// band): it stops just under them. Without a camera (headless set-ups) every payout has a label of
// its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/stored_money.h"

namespace pw {

class MoneyManager final : public Component {
public:
    inline static Ref<MoneyManager> instance;

    // Label timing: the rise to kRiseHeight, then the drift to kDriftHeight while fading out; the
    // label is gone kLabelLifetime after the payout whatever the animation's state. Heights are
    // absolute world heights.
    static constexpr float kRiseHeight = 3.5f;
    static constexpr float kRiseSeconds = 0.55f;
    static constexpr float kDriftHeight = 4.5f;
    static constexpr float kDriftSeconds = 0.75f;
    static constexpr float kTextFadeSeconds = 0.45f;
    static constexpr float kIconFadeSeconds = 0.25f;
    static constexpr float kLabelLifetime = 3.0f;

    // Label templates by payer: 0 a popped kernel, 1 a full box. A template's root carries a
    // WorldText, its first child the icon (an Image).
    std::vector<Ref<GameObject>> incomeEffects;
    VoidEvent* onMoneyChanged = nullptr;
    // The camera the labels are seen through, and the panels they keep clear of (see the note).
    Ref<Camera> labelCamera;
    std::vector<Ref<RectTransform>> labelsKeepClear;

    void Awake() override { instance = this; }
    // After the tweens have moved the labels this frame, before they are drawn.
    void LateUpdate() override;

    // Shows "+amount" at `position` with label template `index`, adds the amount truncated toward
    // zero to "Money" (through the one writer, money::Add: saturating at the 32-bit limits, a
    // non-finite amount adds nothing) and raises onMoneyChanged. Income from play is saved with
    // the next regular flush; a prize passes kFrameEnd. An index with no template shows no label
    // (logged) but still pays.
    void Pay(std::int32_t index, Vec3 position, float amount,
             Durability durability = Durability::kSoon);

    void DescribeFields(FieldWriter& out) const override;

private:
    struct LiveLabel {
        Ref<GameObject> label;
        double amount = 0.0;  // the sum it shows
        float bornAt = 0.0f;  // game time of its payout
    };
    void IncomeEffect(GameObject& label);
    // The live label still rising whose box the new label's would overlap, or null.
    LiveLabel* RisingLabelUnder(const GameObject& effect, const Vec3& position, float amount);
    static void CountInto(LiveLabel& label, double amount);
    // Drops the labels that are gone or faded out.
    void ForgetFinished();

    std::vector<LiveLabel> live_;  // oldest first
};

}  // namespace pw

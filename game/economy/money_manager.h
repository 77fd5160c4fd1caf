// Money earned by play: a payout adds its whole part to the stored "Money", announces the change
// and shows a floating "+amount" label where the money was earned.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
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

    void Awake() override { instance = this; }

    // Shows "+amount" at `position` with label template `index`, adds the amount truncated toward
    // zero to "Money" (through the one writer, money::Add: saturating at the 32-bit limits, a
    // non-finite amount adds nothing) and raises onMoneyChanged. Income from play is saved with
    // the next regular flush; a prize passes kFrameEnd. An index with no template shows no label
    // (logged) but still pays.
    void Pay(std::int32_t index, Vec3 position, float amount,
             Durability durability = Durability::kSoon);

    void DescribeFields(FieldWriter& out) const override;

private:
    void IncomeEffect(GameObject& label);
};

}  // namespace pw

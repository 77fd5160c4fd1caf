// The upgrade panel's manager. So far it offers the rest of the game one animation service: a
// looping pulse of a UI button that draws the player's eye to it (the merge board's button). The
// panel's own duties join this class later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pw {

class RectTransform;

class UpgradeManager : public Component {
public:
    inline static Ref<UpgradeManager> instance;

    static constexpr float kPulseScale = 1.085f;
    static constexpr float kPulseHalfSeconds = 0.75f;  // out, then back: one cycle is 1.5 s

    void Awake() override { instance = this; }

    // Pulses `button`: its scale grows to (1.085, 1.085, 0) and returns to (1, 1, 0), 0.75 s each
    // way with the default easing, and the cycle starts again while the button's object is active
    // in the hierarchy when a cycle would begin (a cycle under way is finished). Does nothing for a
    // button that is inactive now. Every tween of the chain carries the button as its id, so
    // KillTweens(button) ends the pulse. Each call runs a chain of its own: calls are neither
    // merged nor do they stop running chains.
    void HighlightButton(RectTransform& button);
};

}  // namespace pw

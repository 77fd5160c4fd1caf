// Shows and hides the debug console's panel: a key on the desktop, and on a phone a hidden
// tap, several quick taps in the top-right corner of the screen, so a tester can open it and a
// player never does by chance. The corner is watched, not covered: its taps still reach
// whatever the game shows there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/key.h"

namespace pw {

class OVDebugConsoleToggle final : public Component {
public:
    Ref<GameObject> panel;
    Key key = Key::F1;
    int tapsNeeded = 5;
    float tapWindowSeconds = 2.0f;  // of unscaled time, from the first tap of a series
    float cornerFraction = 0.1f;    // the corner's side, of the screen's shorter side

    void Start() override;  // opens the panel when the debug settings say so
    void Update() override;
    // One tap in the corner.
    void HiddenTap();
    void Toggle();

    void DescribeFields(FieldWriter& out) const override;

private:
    int taps_ = 0;
    double firstTapAt_ = 0.0;
};

}  // namespace pw

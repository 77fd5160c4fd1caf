// A button that unlocks only while enough of its toggles are on: each toggle's value change
// reports here, and the button is interactable while more than two are on (all three of the
// usual three).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace pw {

class TogglesCheck final : public Component {
public:
    static constexpr int kTogglesNeeded = 3;

    void Start() override;
    // Bound to the value-changed response of each gating toggle.
    void OnSwitch(bool on);

    int togglesOn() const { return _nbToggleOn; }

    void DescribeFields(FieldWriter& out) const override;

private:
    Ref<Button> buttonComponent;  // on this object, found before the first frame
    int _nbToggleOn = 0;          // switches on minus switches off seen so far
};

}  // namespace pw

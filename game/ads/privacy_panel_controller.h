// Opens and closes the privacy panel: the button that opens it hides while the panel is open.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pw {

class PrivacyPanelController final : public Component {
public:
    Ref<GameObject> panel;
    Ref<GameObject> button;  // shown while the panel is closed

    // Bound to the buttons that open and close the panel: flips the panel, then the button.
    void PrivacyPanel();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

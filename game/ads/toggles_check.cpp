/*
 * Keeps a running balance of toggle reports, not the toggles' states, so it relies on them all
 * starting off. The reports on, on, off, on give 1, 2, 1, 2, and the button stays locked until the
 * balance reaches 3.
 */
#include "game/ads/toggles_check.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace pw {

void TogglesCheck::Start() {
    buttonComponent = Ref<Button>(gameObject().GetComponent<Button>());
    if (Button* button = buttonComponent.get())
        button->interactable = false;
    else
        Log::Error("TogglesCheck '" + gameObject().name() + "': no button on its object to gate");
}

void TogglesCheck::OnSwitch(bool on) {
    _nbToggleOn += on ? 1 : -1;
    if (Button* button = buttonComponent.get()) button->interactable = _nbToggleOn >= kTogglesNeeded;
}

void TogglesCheck::DescribeFields(FieldWriter& out) const {
    out.Field("buttonComponent", buttonComponent);
    out.Field("_nbToggleOn", _nbToggleOn);
}

}  // namespace pw

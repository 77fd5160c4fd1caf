/*
 * Flips two objects, each from its own current state, so they alternate only if the scene starts
 * them opposite; an unset one is skipped.
 */
#include "game/ads/privacy_panel_controller.h"

#include "engine/core/field_writer.h"

namespace pw {

namespace {
void Flip(GameObject* object) {
    if (object) object->SetActive(!object->activeInHierarchy());
}
}  // namespace

void PrivacyPanelController::PrivacyPanel() {
    Flip(panel.get());
    Flip(button.get());
}

void PrivacyPanelController::DescribeFields(FieldWriter& out) const {
    out.Field("panel", panel);
    out.Field("button", button);
}

}  // namespace pw

#include "game/ads/privacy_panel_controller.h"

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

}  // namespace pw

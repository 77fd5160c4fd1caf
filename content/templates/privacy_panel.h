// The privacy panel of the game scene: the "Privacy" button at the top of the upgrade panel opens
// it. Inside the screen's safe area it shows what the game keeps, a label with links to the
// studio's pages, the privacy-policy button, three toggles that unlock the "OK" button, and a
// close button.
#pragma once

#include "game/ads/privacy_panel_controller.h"
#include "game/economy/upgrade_manager.h"

namespace pw::content {

inline constexpr const char* kPrivacyPanelName = "Privacy Panel";
inline constexpr const char* kPrivacyButtonName = "Privacy Button";

// Builds the opening button on the upgrade panel's canvas and the panel, closed, on its own canvas.
PrivacyPanelController& AddPrivacyPanel(UpgradeManager& upgrades);

}  // namespace pw::content

// The upgrade panel of the game scene: a screen canvas with the four upgrade buttons along the
// bottom edge (income, stirrer speed, stirrer arms, dispensers), the money and income labels at
// the top, all inside the safe area. The privacy panel (privacy_panel.h) puts its opening button on the same canvas.
#pragma once

#include "game/economy/upgrade_manager.h"
#include "game/foundation/game_assets.h"

namespace pw::content {

// Builds the panel and wires its buttons and labels to the game's channels and upgrade assets.
UpgradeManager& AddUpgradePanel(GameAssets& game);

// The panel's safe-area rectangle, where the heads-up display is laid out.
Transform& UpgradePanelHud(UpgradeManager& panel);

}  // namespace pw::content

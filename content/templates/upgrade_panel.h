// The upgrade panel of the game scene: a screen canvas with the four upgrade buttons along the
// bottom edge (income, stirrer speed, stirrer arms, dispensers), the money and income labels at
// the top, all inside the safe area. The privacy panel (privacy_panel.h) puts its opening button on the same canvas.
#pragma once

#include "engine/core/math.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/game_assets.h"

namespace pw::content {

// The money card at the top centre of the safe area: its top edge below the safe area's top, and
// its size. The line that says the progress is not saved lies over its lower line (notice_panel.h).
inline constexpr float kMoneyCardTop = 16.0f;
inline constexpr Vec2 kMoneyCardSize{500.0f, 170.0f};
// The card's lower line (the income a pop brings): its centre above the card's bottom edge, and
// its height.
inline constexpr float kMoneyCardLowerLineY = 34.0f;
inline constexpr float kMoneyCardLowerLineHeight = 56.0f;

// Builds the panel and wires its buttons and labels to the game's channels and upgrade assets.
UpgradeManager& AddUpgradePanel(GameAssets& game);

// The panel's safe-area rectangle, where the heads-up display is laid out.
Transform& UpgradePanelHud(UpgradeManager& panel);

}  // namespace pw::content

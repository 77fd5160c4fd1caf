// The level's screen panels: the level bar with its label and the popcorn icon riding along it,
// and the win panel (hidden until the level is won) with its prize, the tripled-prize advert
// button and the button to go on without it.
#pragma once

#include "game/economy/level_controller.h"
#include "game/foundation/game_assets.h"

namespace pw::content {

// The bar and the win panel with their managers; the controller listens to onCornCollected.
LevelController& AddLevelPanels(GameAssets& game, int gameSceneBuildIndex);

}  // namespace pw::content

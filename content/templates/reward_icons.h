// Small pictures of what a reward gives, drawn from the UI's own shapes (discs, rounded bars) so
// they need no image files: a gold coin with a rim, an engraved ring, its "$" and a shine; a
// pair and a pile of them for the bigger sums; a coin with an "x2" tag for doubled income; a
// heart. Each is built under `parent`, centred `position` from the parent's centre, `size` canvas
// units across, and takes no taps.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace pw::content {

enum class RewardIcon { Coin, TwoCoins, CoinPile, DoubleIncome, Heart };

GameObject& AddRewardIcon(Transform& parent, RewardIcon icon, Vec2 position, float size);

}  // namespace pw::content

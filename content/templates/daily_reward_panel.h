// The daily calendar of the game scene: a dimmed screen with a window of five day cards and a
// claim button, drawn over the game and hidden (alpha 0) until a new day shows it, and the reward
// templates the first, second and fourth days create (money payouts).
#pragma once

#include "engine/core/runtime.h"
#include "game/economy/daily_reward_manager.h"
#include "game/foundation/game_assets.h"

namespace pw::content {

inline constexpr const char* kDailyIncomeReward = "Rewards/Daily Income";
inline constexpr const char* kDailyChestReward = "Rewards/Daily Chest";
inline constexpr const char* kDailyCornReward = "Rewards/Daily Corn";

// What the three templates pay.
inline constexpr float kDailyIncomeAmount = 100.0f;
inline constexpr float kDailyChestAmount = 250.0f;
inline constexpr float kDailyCornAmount = 500.0f;

void RegisterDailyRewardTemplates(Runtime& runtime);

// Builds the controller and the panel and wires the panel to the claim channel.
DailyRewardManager& AddDailyRewardPanel(GameAssets& game);

}  // namespace pw::content

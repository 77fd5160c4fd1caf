/*
 * Multiplies the two independent income boosts; one whose owner is absent counts as 1 and leaves
 * the other unchanged.
 */
#include "game/economy/pop_income.h"

#include "game/economy/daily_reward_controller.h"
#include "game/foundation/g_manager.h"

namespace pw {

float PopIncomeMultiplier() {
    const GManager* game = GManager::instance.get();
    const float rewarded = game ? game->moneyMultiplier : 1.0f;
    return static_cast<float>(DailyRewardController::CurrentIncomeMultiplier()) * rewarded;
}

}  // namespace pw

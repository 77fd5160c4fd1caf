/*
 * Hands out the calendar's rewards, either by copying a template into the scene or by raising the
 * income multiplier for a while. The copies go through CreateCopy, while day three writes
 * incomeMultiplier, which CurrentIncomeMultiplier gives to callers that hold no controller. A
 * routine that uses members after a wait reaches them through a Ref taken before it.
 */
#include "game/economy/daily_reward_controller.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "game/economy/upgrade_manager.h"

namespace pw {

int DailyRewardController::CurrentIncomeMultiplier() {
    const DailyRewardController* controller = instance.get();
    return controller ? controller->incomeMultiplier : 1;
}

void DailyRewardController::CreateCopy(const Ref<GameObject>& original, const char* field, bool atTemplatePosition) {
    const GameObject* source = original.get();
    if (!source) {
        Log::Error(std::string("DailyRewardController: no ") + field + " template; the reward creates nothing");
        return;
    }
    // The source's position is read at the moment of copying, so a template that has been moved
    // places its copy at the new spot.
    const Vec3 position = atTemplatePosition ? source->transform().position() : Vec3(0.0f);
    Runtime::Current().Instantiate(*source, position, QuatIdentity());
}

Routine DailyRewardController::DayOneReward() {
    CreateCopy(rewardIncome, "rewardIncome", false);
    // Nothing follows this wait: the co_await is what makes the function a coroutine that can
    // return a Routine.
    co_await NextFrame{};
}

Routine DailyRewardController::DayTwoReward() {
    // The owner may go in the frame waited; the handle tells.
    const Ref<DailyRewardController> self(this);
    co_await NextFrame{};
    if (DailyRewardController* live = self.get()) live->CreateCopy(live->chestIncome, "chestIncome", false);
}

Routine DailyRewardController::DayThreeReward() {
    const Ref<DailyRewardController> self(this);
    incomeMultiplier = boostedMultiplier;
    // Refreshed after the multiplier is written, both here and after the wait, so the label is
    // rebuilt from the new factor.
    UpgradeManager::RefreshIncomeLabel();
    co_await boost;
    if (DailyRewardController* live = self.get()) {
        live->incomeMultiplier = 1;
        UpgradeManager::RefreshIncomeLabel();
    }
}

Routine DailyRewardController::DayFourReward() {
    CreateCopy(cornReward, "cornReward", true);
    co_await NextFrame{};
}

Routine DailyRewardController::DayFiveReward() { co_await NextFrame{}; }

void DailyRewardController::DescribeFields(FieldWriter& out) const {
    out.Field("rewardIncome", rewardIncome);
    out.Field("chestIncome", chestIncome);
    out.Field("cornReward", cornReward);
    out.Field("incomeMultiplier", incomeMultiplier);
    out.Field("boost", boost);
    out.Field("boostedMultiplier", boostedMultiplier);
}

}  // namespace pw

/*
 * Makes one payment at its object's position through MoneyManager::instance, which must be set by
 * the time Start runs.
 */
#include "game/economy/reward_payout.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/log.h"
#include "game/economy/money_manager.h"

namespace pw {

void RewardPayout::Start() {
    if (MoneyManager* money = MoneyManager::instance.get()) {
        money->Pay(labelIndex, transform().position(), amount, Durability::kFrameEnd);  // a prize
    } else {
        Log::Error("RewardPayout '" + gameObject().name() + "': no money manager in the scene; nothing paid");
    }
    // Outside the branch, so the object goes even when no manager was found: the payment is
    // dropped, not retried.
    Destroy(gameObject());
}

void RewardPayout::DescribeFields(FieldWriter& out) const {
    out.Field("amount", amount);
    out.Field("labelIndex", labelIndex);
}

}  // namespace pw

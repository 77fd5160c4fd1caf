// The x-gate switch of the rewarded-offer manager.
#include "game/ads/rewarded_ad_manager.h"

namespace pw {

Ref<RewardedAdManager> RewardedAdManager::instance;

// The flag changes even with no channel assigned. A call while the gates are already open raises
// the channel again.
void RewardedAdManager::ActivateGates() {
    isGateActivated = true;
    if (onGateActivated) onGateActivated->Raise();
}

void RewardedAdManager::DeactivateGates() {
    isGateActivated = false;
    if (onGateDeactivated) onGateDeactivated->Raise();
}

}  // namespace pw

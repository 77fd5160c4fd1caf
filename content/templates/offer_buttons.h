// The rewarded offers of the game scene: the rewarded-offer manager, the offer buttons on the
// screen's two edges (big corn and the x rewards on the left, the fever on the right) and the spawn
// points of big corns above the plate.
#pragma once

#include "engine/core/runtime.h"
#include "game/foundation/game_assets.h"
#include "game/production/rewarded_ad_manager.h"

namespace pw::content {

// The offer buttons' object names, which are also their advert placements.
inline constexpr const char* kBigCornOffer = "Big Corn Offer";
inline constexpr const char* kFeverOffer = "Fever Offer";
inline constexpr const char* kSpeedOffer = "Speed Offer";  // xRewards entry 0
inline constexpr const char* kSeedOffer = "Gate Offer";    // xRewards entry 1
inline constexpr const char* kIncomeOffer = "Income Offer";  // xRewards entry 2

// Builds the manager and its offers, all hidden until their timers show them.
RewardedAdManager& AddRewardedOffers(GameAssets& game);

}  // namespace pw::content

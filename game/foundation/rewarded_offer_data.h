// The tuning of the rewarded offers: when each offer shows, how long each boost lasts and how
// strong it is, and how a big corn grows and bursts. Editor data only; never saved. The defaults
// are neutral (no delay, no boost): the game's values live in its content data.
#pragma once

#include "game/foundation/data_asset.h"

namespace pw {

class RewardedOfferData : public DataAsset {
public:
    using DataAsset::DataAsset;

    // Offer timers, seconds.
    float bigCornOfferDelay = 0.0f;  // from scene start or a claim until the big-corn offer shows
    float bigCornOfferShown = 0.0f;  // how long an unclaimed big-corn offer stays
    float feverOfferDelay = 0.0f;    // from scene start or a fever's end until the fever offer shows
    float xRewardOfferDelay = 0.0f;  // from scene start or an x reward's end until the next shows

    // Boosts: lengths in seconds, factors replacing the shared neutral value 1.
    float feverSeconds = 0.0f;
    float feverMultiplier = 1.0f;  // money per pop during a fever
    float speedRewardSeconds = 0.0f;
    float seedRewardSeconds = 0.0f;  // open x-gates
    float incomeRewardSeconds = 0.0f;
    float incomeRewardMultiplier = 1.0f;
    float rodSpeedup = 1.0f;  // the rod's turn during a fever or a speed reward

    // A big corn: grows past its size, settles, falls, bursts a while later and is removed.
    float bigCornOvershootScale = 1.0f;
    float bigCornScale = 1.0f;
    float bigCornGrowSeconds = 0.0f;  // each of the two scale steps
    float bigCornBurstSeconds = 0.0f;
    float bigCornRemoveSeconds = 0.0f;  // after the burst

    const char* TypeName() const override { return "RewardedOfferData"; }
    bool SavedWithProgress() const override { return false; }
    void Fields(FieldTable& table) override;
};

}  // namespace pw

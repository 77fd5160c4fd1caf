// The field table of RewardedOfferData.
#include "game/foundation/rewarded_offer_data.h"

namespace pw {

// Ties each content key to the member it fills, so a new tuning member needs its own line here to
// be loaded. A key absent from the content leaves the neutral default: a delay stays 0 and a
// multiplier stays 1, which means an offer without wait or a boost without effect.
void RewardedOfferData::Fields(FieldTable& table) {
    table.Field("bigCornOfferDelay", bigCornOfferDelay);
    table.Field("bigCornOfferShown", bigCornOfferShown);
    table.Field("feverOfferDelay", feverOfferDelay);
    table.Field("xRewardOfferDelay", xRewardOfferDelay);
    table.Field("feverSeconds", feverSeconds);
    table.Field("feverMultiplier", feverMultiplier);
    table.Field("speedRewardSeconds", speedRewardSeconds);
    table.Field("seedRewardSeconds", seedRewardSeconds);
    table.Field("incomeRewardSeconds", incomeRewardSeconds);
    table.Field("incomeRewardMultiplier", incomeRewardMultiplier);
    table.Field("rodSpeedup", rodSpeedup);
    table.Field("bigCornOvershootScale", bigCornOvershootScale);
    table.Field("bigCornScale", bigCornScale);
    table.Field("bigCornGrowSeconds", bigCornGrowSeconds);
    table.Field("bigCornBurstSeconds", bigCornBurstSeconds);
    table.Field("bigCornRemoveSeconds", bigCornRemoveSeconds);
}

}  // namespace pw

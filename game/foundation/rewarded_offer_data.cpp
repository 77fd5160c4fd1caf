// JSON mapping of RewardedOfferData (used for its editor data file).
#include "game/foundation/rewarded_offer_data.h"

#include "game/foundation/json_fields.h"

namespace pw {

// Writes the sixteen tuning values under their members' names, in the order the class declares
// them. A new value needs three matching edits: the member, a line here and a Read in ApplyJson.
// Without the line here it is missing from the written JSON; without the Read it is never taken
// from a file.
OrderedFloatJson RewardedOfferData::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["bigCornOfferDelay"] = bigCornOfferDelay;
    json["bigCornOfferShown"] = bigCornOfferShown;
    json["feverOfferDelay"] = feverOfferDelay;
    json["xRewardOfferDelay"] = xRewardOfferDelay;
    json["feverSeconds"] = feverSeconds;
    json["feverMultiplier"] = feverMultiplier;
    json["speedRewardSeconds"] = speedRewardSeconds;
    json["seedRewardSeconds"] = seedRewardSeconds;
    json["incomeRewardSeconds"] = incomeRewardSeconds;
    json["incomeRewardMultiplier"] = incomeRewardMultiplier;
    json["rodSpeedup"] = rodSpeedup;
    json["bigCornOvershootScale"] = bigCornOvershootScale;
    json["bigCornScale"] = bigCornScale;
    json["bigCornGrowSeconds"] = bigCornGrowSeconds;
    json["bigCornBurstSeconds"] = bigCornBurstSeconds;
    json["bigCornRemoveSeconds"] = bigCornRemoveSeconds;
    return json;
}

// Hands each member to one reader together with its key, so accepted values go straight into this
// object and there is no separate commit step. The reader gathers the keys it refuses along the
// way, which is why TakeRefused must follow the last Read. When the asset is loaded through
// LoadAsset, each returned key becomes one warning and the load still counts as loaded.
std::vector<std::string> RewardedOfferData::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("bigCornOfferDelay", bigCornOfferDelay);
    reader.Read("bigCornOfferShown", bigCornOfferShown);
    reader.Read("feverOfferDelay", feverOfferDelay);
    reader.Read("xRewardOfferDelay", xRewardOfferDelay);
    reader.Read("feverSeconds", feverSeconds);
    reader.Read("feverMultiplier", feverMultiplier);
    reader.Read("speedRewardSeconds", speedRewardSeconds);
    reader.Read("seedRewardSeconds", seedRewardSeconds);
    reader.Read("incomeRewardSeconds", incomeRewardSeconds);
    reader.Read("incomeRewardMultiplier", incomeRewardMultiplier);
    reader.Read("rodSpeedup", rodSpeedup);
    reader.Read("bigCornOvershootScale", bigCornOvershootScale);
    reader.Read("bigCornScale", bigCornScale);
    reader.Read("bigCornGrowSeconds", bigCornGrowSeconds);
    reader.Read("bigCornBurstSeconds", bigCornBurstSeconds);
    reader.Read("bigCornRemoveSeconds", bigCornRemoveSeconds);
    return reader.TakeRefused();
}

}  // namespace pw

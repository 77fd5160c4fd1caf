// JSON mapping of GameTuning (used for its editor data file).
#include "game/foundation/game_tuning.h"

#include "game/foundation/json_fields.h"

namespace pw {

OrderedFloatJson GameTuning::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["rodMaxSpeed"] = rodMaxSpeed;
    json["rodDecay"] = rodDecay;
    json["startingMoney"] = startingMoney;
    json["dailyBoostSeconds"] = dailyBoostSeconds;
    json["dailyBoostMultiplier"] = dailyBoostMultiplier;
    json["gateFactor"] = gateFactor;
    json["speedMaxLevel"] = speedMaxLevel;
    return json;
}

std::vector<std::string> GameTuning::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("rodMaxSpeed", rodMaxSpeed);
    reader.Read("rodDecay", rodDecay);
    reader.Read("startingMoney", startingMoney);
    reader.Read("dailyBoostSeconds", dailyBoostSeconds);
    reader.Read("dailyBoostMultiplier", dailyBoostMultiplier);
    reader.Read("gateFactor", gateFactor);
    reader.Read("speedMaxLevel", speedMaxLevel);
    return reader.TakeRefused();
}

}  // namespace pw

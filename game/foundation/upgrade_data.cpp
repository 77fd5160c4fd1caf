// JSON mapping of UpgradeData.
#include "game/foundation/upgrade_data.h"

#include "game/foundation/json_fields.h"

namespace pw {

// Maps the five tuning fields to an ordered JSON object and back under the same keys, so a key
// renamed in one method must be renamed in the other or that field no longer survives a save and
// load.
OrderedFloatJson UpgradeData::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["value"] = value;
    json["level"] = level;
    json["cost"] = cost;
    json["costMultiplier"] = costMultiplier;
    json["valueIncrease"] = valueIncrease;
    return json;
}

std::vector<std::string> UpgradeData::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("value", value);
    reader.Read("level", level);
    reader.Read("cost", cost);
    reader.Read("costMultiplier", costMultiplier);
    reader.Read("valueIncrease", valueIncrease);
    return reader.TakeRefused();
}

}  // namespace pw

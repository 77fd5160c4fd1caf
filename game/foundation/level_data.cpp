// JSON mapping of LevelData.
#include "game/foundation/level_data.h"

#include "game/foundation/json_fields.h"

namespace pw {

OrderedFloatJson LevelData::ToJson() const {
    OrderedFloatJson json = OrderedFloatJson::object();
    json["cornAmount"] = cornAmount;
    json["collectedCorn"] = collectedCorn;
    json["pacingMinutes"] = pacingMinutes;
    return json;
}

std::vector<std::string> LevelData::ApplyJson(const FloatJson& object) {
    JsonFieldReader reader(object);
    reader.Read("cornAmount", cornAmount);
    reader.Read("collectedCorn", collectedCorn);
    reader.Read("pacingMinutes", pacingMinutes);
    return reader.TakeRefused();
}

std::vector<std::string> LevelData::ApplySavedJson(const FloatJson& object) {
    const std::vector<float> ours = cornAmount;
    const std::vector<float> pacing = pacingMinutes;
    std::vector<std::string> refused = ApplyJson(object);
    for (std::size_t i = cornAmount.size(); i < ours.size(); ++i) cornAmount.push_back(ours[i]);
    pacingMinutes = pacing;
    return refused;
}

}  // namespace pw

// The field table of LevelData.
#include "game/foundation/level_data.h"

namespace pw {

void LevelData::Fields(FieldTable& table) {
    table.Field("cornAmount", cornAmount);
    table.Field("collectedCorn", collectedCorn);
    table.Field("pacingMinutes", pacingMinutes);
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

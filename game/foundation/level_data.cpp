// The field table of LevelData, and its goals and pacing past the lists.
#include "game/foundation/level_data.h"

namespace pw {

namespace {
// Reads inside the list by index, and past it climbs from the last entry by one step a level. With
// list {10, 20} and step 5, one passed level gives 20, two give 20 + 1 * 5 = 25, and four give 20
// + 3 * 5 = 35.
float ListOrStep(const std::vector<float>& list, float step, std::int32_t levelsPassed) {
    if (list.empty()) return 0.0f;
    const std::size_t index = levelsPassed > 0 ? static_cast<std::size_t>(levelsPassed) : 0;
    if (index < list.size()) return list[index];
    return list.back() + static_cast<float>(index - list.size() + 1) * step;
}
}  // namespace

float LevelData::GoalFor(std::int32_t levelsPassed) const { return ListOrStep(cornAmount, goalStepPastList, levelsPassed); }

float LevelData::PacingFor(std::int32_t levelsPassed) const {
    return ListOrStep(pacingMinutes, pacingStepPastList, levelsPassed);
}

void LevelData::Fields(FieldTable& table) {
    table.Field("cornAmount", cornAmount);
    table.Field("collectedCorn", collectedCorn);
    table.Field("pacingMinutes", pacingMinutes);
    table.Field("goalStepPastList", goalStepPastList);
    table.Field("pacingStepPastList", pacingStepPastList);
}

std::vector<std::string> LevelData::ApplySavedJson(const FloatJson& object) {
    // Copied before ApplyJson overwrites the fields, since the lines below restore from it.
    const LevelData designer = *this;
    std::vector<std::string> refused = ApplyJson(object);
    // A save with 3 goals against 5 here gains entries 3 and 4; a longer saved list is kept whole.
    for (std::size_t i = cornAmount.size(); i < designer.cornAmount.size(); ++i) cornAmount.push_back(designer.cornAmount[i]);
    pacingMinutes = designer.pacingMinutes;
    goalStepPastList = designer.goalStepPastList;
    pacingStepPastList = designer.pacingStepPastList;
    return refused;
}

}  // namespace pw

// The field table of UpgradeData.
#include "game/foundation/upgrade_data.h"

namespace pw {

void UpgradeData::Fields(FieldTable& table) {
    table.Field("value", value);
    table.Field("level", level);
    table.Field("cost", cost);
    table.Field("costMultiplier", costMultiplier);
    table.Field("valueIncrease", valueIncrease);
}

}  // namespace pw

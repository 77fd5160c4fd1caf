// The field table of DispensersData.
#include "game/foundation/dispensers_data.h"

namespace pw {

void DispensersData::Fields(FieldTable& table) {
    table.Field("dispenserLevels", dispenserLevels);
}

}  // namespace pw

// The field table of DispenserData.
#include "game/foundation/dispenser_data.h"

namespace pw {

void DispenserData::Fields(FieldTable& table) {
    table.Field("waitTime", waitTime);
    table.Field("cornPrefabs", cornPrefabs);
}

}  // namespace pw

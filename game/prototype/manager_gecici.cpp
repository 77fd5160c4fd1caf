/*
 * Keeps a running count in memory that Start zeroes and scoreUp raises before writing it out.
 */
#include "game/prototype/manager_gecici.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/platform/log.h"

namespace pw {

void Manager_Gecici::scoreUp() {
    ++Score;
    Log::Info(std::to_string(Score));
}

void Manager_Gecici::DescribeFields(FieldWriter& out) const {
    out.Field("Score", Score);
}

}  // namespace pw

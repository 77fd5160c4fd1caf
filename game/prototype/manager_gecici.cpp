#include "game/prototype/manager_gecici.h"

#include <string>

#include "engine/platform/log.h"

namespace pw {

void Manager_Gecici::scoreUp() {
    ++Score;
    Log::Info(std::to_string(Score));
}

}  // namespace pw

// The callback arguments every rewarded request of the game passes to the mediation hub. The hub
// hands them back unchanged; the game reads only the status.
#pragma once

#include <cstdint>

namespace pw {

struct RewardedArguments {
    static constexpr const char* kString = "gained";
    static constexpr std::int32_t kNumber = 100;
};

}  // namespace pw

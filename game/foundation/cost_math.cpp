// Price arithmetic of upgrades.
#include "game/foundation/cost_math.h"

#include <cmath>
#include <limits>

namespace pw {

std::int32_t NextCost(std::int32_t cost, float costMultiplier) {
    // Stored in a float variable so the product is rounded to single precision before the ceiling.
    const float product = costMultiplier * static_cast<float>(cost);
    if (std::isnan(product)) return cost;
    const double rounded = std::ceil(static_cast<double>(product));
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    if (rounded >= static_cast<double>(kMax)) return kMax;
    if (rounded <= static_cast<double>(kMin)) return kMin;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace pw

// Price arithmetic of upgrades.
#pragma once

#include <cstdint>

namespace pw {

// The price after a purchase: the ceiling of costMultiplier × cost, the product rounded to single
// precision first (100 × 1.1f is exactly 110 in float, so the price becomes 110, not 111).
// Results beyond the 32-bit range saturate; a NaN multiplier keeps the price.
std::int32_t NextCost(std::int32_t cost, float costMultiplier);

}  // namespace pw

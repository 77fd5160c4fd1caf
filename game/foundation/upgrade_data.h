// One upgradeable quantity (income per pop, stirrer speed, stirrer arms, dispensers, level prize).
// Shared by reference: a purchase raising `value` is seen at once by every holder.
#pragma once

#include <cstdint>

#include "game/foundation/data_asset.h"

namespace pw {

class UpgradeData : public DataAsset {
public:
    using DataAsset::DataAsset;

    float value = 0.0f;
    std::int32_t level = 0;
    std::int32_t cost = 0;
    float costMultiplier = 1.0f;
    float valueIncrease = 0.0f;

    const char* TypeName() const override { return "UpgradeData"; }
    void Fields(FieldTable& table) override;
};

}  // namespace pw

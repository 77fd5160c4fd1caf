// The dispenser board: entry L counts the dispensers of merge level L standing on the board.
#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/data_asset.h"

namespace pw {

class DispensersData : public DataAsset {
public:
    using DataAsset::DataAsset;

    // A new board has six merge levels, none occupied.
    std::vector<std::int32_t> dispenserLevels = std::vector<std::int32_t>(6, 0);

    const char* TypeName() const override { return "DispensersData"; }
    void Fields(FieldTable& table) override;
};

}  // namespace pw

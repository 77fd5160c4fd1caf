// Level goals and progress: the kernels that complete each level index, and the kernels collected
// so far in the current level.
#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/data_asset.h"

namespace pw {

class LevelData : public DataAsset {
public:
    using DataAsset::DataAsset;

    std::vector<float> cornAmount;
    std::int32_t collectedCorn = 0;

    const char* TypeName() const override { return "LevelData"; }
    OrderedFloatJson ToJson() const override;
    std::vector<std::string> ApplyJson(const FloatJson& object) override;
};

}  // namespace pw

// Level goals and progress: the kernels that complete each level index, the kernels collected
// so far in the current level, and the designer's pacing: the game minutes a level is meant to
// take, from the win of the one before (read by `popworks balance`, not by the game).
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
    std::vector<float> pacingMinutes;

    const char* TypeName() const override { return "LevelData"; }
    void Fields(FieldTable& table) override;
    // A save holds the goals of the version that wrote it. Its goals are kept for the levels they
    // cover (what the player played towards stays), and a list shorter than the game's keeps the
    // game's goals for the levels past it: a save from before levels were added would otherwise
    // leave those levels without a goal, never to be won. The pacing is the designer's alone.
    std::vector<std::string> ApplySavedJson(const FloatJson& object) override;
};

}  // namespace pw

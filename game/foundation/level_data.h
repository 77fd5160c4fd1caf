// Level goals and progress: the kernels that complete each level, the kernels collected so far in
// the current level, and the designer's pacing: the game minutes a level is meant to take, from
// the win of the one before (read by `popworks balance`, not by the game).
//
// Goals and pacing count every level the player has passed, not the level template in play: the
// templates (the looks) start again from the first after the last, the goals go on rising. Past
// the end of each list, every level adds its step to the one before.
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
    float goalStepPastList = 0.0f;     // kernels each level past cornAmount adds to the goal before
    float pacingStepPastList = 0.0f;   // minutes each level past pacingMinutes adds

    // The goal and the intended minutes of the level played after `levelsPassed` passed levels
    // (a negative count is taken as 0); 0 when the list is empty.
    float GoalFor(std::int32_t levelsPassed) const;
    float PacingFor(std::int32_t levelsPassed) const;

    const char* TypeName() const override { return "LevelData"; }
    void Fields(FieldTable& table) override;
    // A save holds the goals of the version that wrote it. Its goals are kept for the levels they
    // cover (what the player played towards stays), and a list shorter than the game's keeps the
    // game's goals for the levels past it: a save from before levels were added would otherwise
    // leave those levels without a goal, never to be won. The pacing and the steps past the lists
    // are the designer's alone.
    std::vector<std::string> ApplySavedJson(const FloatJson& object) override;
};

}  // namespace pw

// The game's single tuning numbers that belong to no upgrade or level: what a designer adjusts to
// change the feel of the stirrer, the first launch, the day-three boost and the x-gates. Editor
// data only (content/data/GameTuning.json); never saved. The scene builders hand each number to
// the component that uses it.
#pragma once

#include <cstdint>
#include <limits>

#include "game/foundation/data_asset.h"

namespace pw {

class GameTuning : public DataAsset {
public:
    using DataAsset::DataAsset;

    float rodMaxSpeed = 0.0f;           // rad/s: a touch boost never drives the rod faster
    float rodDecay = 0.0f;              // rad/s taken off the rod's speed every half second
    std::int32_t startingMoney = 0;     // the balance the very first launch grants
    float dailyBoostSeconds = 0.0f;     // how long the day-three reward multiplies what pops pay
    std::int32_t dailyBoostMultiplier = 1;
    std::int32_t gateFactor = 1;        // an x-gate turns each kernel passing into this many
    // The speed upgrade's last level: its button shows "MAX" there. Past the touch boost's top
    // speed the rod flings the popped corn off the plate, so the resting speed stops near it.
    std::int32_t speedMaxLevel = std::numeric_limits<std::int32_t>::max();

    const char* TypeName() const override { return "GameTuning"; }
    bool SavedWithProgress() const override { return false; }
    void Fields(FieldTable& table) override;
};

}  // namespace pw

// What the delivery loop did during a headless run, sampled once a frame: every swipe (when it
// began, the popped pieces on the plate then, the pieces it brought into the box), every box
// payout and every level won, each with its game time, and the most objects alive at once.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace pw {

class DeliveryReport {
public:
    // After each frame.
    void Sample(Runtime& runtime);
    nlohmann::ordered_json ToJson() const;

    struct Swipe {
        double startedAt = 0.0;
        std::size_t onPlate = 0;    // popped pieces listed on the plate when it began
        std::int32_t collected = 0; // pieces counted into the box by its payout
        double paidAt = -1.0;       // the box's payout; -1 while none
    };
    const std::vector<Swipe>& swipes() const { return swipes_; }
    const std::vector<double>& levelsWon() const { return levelsWon_; }
    std::size_t maxObjects() const { return maxObjects_; }

private:
    std::vector<Swipe> swipes_;
    std::vector<double> levelsWon_;
    std::size_t maxObjects_ = 0;
    bool wasSwiping_ = false;
    bool wasFull_ = false;
    std::int32_t collectedAtStart_ = 0;
    std::int32_t levelsPassed_ = -1;
};

}  // namespace pw

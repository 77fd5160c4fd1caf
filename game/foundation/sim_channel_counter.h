// Counts the game's announcements heard on its channels (pops, upgrades, daily rewards claimed,
// x-gate openings), for a watcher that follows a whole run: the sim's reports bind its methods as
// the responses of listeners on an object that survives level loads.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace pw {

class SimChannelCounter : public Component {
public:
    std::int64_t pops = 0;
    std::int64_t upgrades = 0;
    std::int64_t dailyRewards = 0;
    std::int64_t gateOpenings = 0;
    void Popped() { ++pops; }
    void UpgradeMade() { ++upgrades; }
    void DailyRewardClaimed() { ++dailyRewards; }
    void GateOpened() { ++gateOpenings; }
};

}  // namespace pw

// The game's keys in the stored settings. All hold 32-bit integers; a key never written reads 0.
#pragma once

namespace pw::keys {

inline constexpr const char* kMoney = "Money";            // the money balance
inline constexpr const char* kLevel = "Level";            // number of levels passed
inline constexpr const char* kBeginning = "Beginning";    // 1 once the first launch granted money
inline constexpr const char* kRewardIndex = "RewardIndex";  // daily rewards claimed
inline constexpr const char* kDay = "Day";                // day of the month the calendar was offered

}  // namespace pw::keys

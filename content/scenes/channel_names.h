// Names of the game's event channels in the run's channel registry. Every field of one of these
// names refers to the same channel.
#pragma once

namespace pw::content::channels {

inline constexpr const char* kPopped = "onPopped";                    // Vector3Event
inline constexpr const char* kSwiperNeeded = "onSwiperNeeded";        // VoidEvent
inline constexpr const char* kCornCollected = "onCornCollected";      // IntEvent
inline constexpr const char* kMoneyChanged = "onMoneyChanged";        // VoidEvent
inline constexpr const char* kUpgradeMade = "onUpgradeMade";          // VoidEvent
inline constexpr const char* kGateActivated = "onGateActivated";      // VoidEvent
inline constexpr const char* kGateDeactivated = "onGateDeactivated";  // VoidEvent
inline constexpr const char* kDailyRewardClaimed = "onDailyRewardClaimed";  // FloatEvent

}  // namespace pw::content::channels

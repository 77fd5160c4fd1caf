// Names of the data assets in content/data/ (each file is "<name>.json"); a saved asset's name is
// also its save file's name.
#pragma once

namespace pw::content::assets {

inline constexpr const char* kIncome = "IncomeUpgrade";
inline constexpr const char* kSpeed = "SpeedUpgrade";
inline constexpr const char* kArms = "ArmsUpgrade";
inline constexpr const char* kDispenserUpgrade = "DispenserUpgrade";
inline constexpr const char* kLevelPrize = "LevelPrize";
inline constexpr const char* kLevelData = "LevelData";
inline constexpr const char* kDispensersData = "DispensersData";
inline constexpr const char* kDispenserData = "DispenserData";
inline constexpr const char* kPlatformSettings = "PlatformSettings";
inline constexpr const char* kGameTuning = "GameTuning";
inline constexpr const char* kRewardedOffers = "RewardedOffers";

}  // namespace pw::content::assets

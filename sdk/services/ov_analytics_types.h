// The analytics hub's enumerations (32-bit values, as the outside service knows them) and the
// custom fields of a design event.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace pw {

enum class LevelStatus : int32_t { Start = 1, Complete = 2, Fail = 3 };
enum class AdAction : int32_t { Clicked = 1, FailedShow = 2, Loaded = 3, Request = 4, RewardReceived = 5, Show = 6, Undefined = 7 };
enum class AdType : int32_t { Banner = 1, Interstitial = 2, OfferWall = 3, Playable = 4, RewardedVideo = 5, Video = 6, Undefined = 7 };

// A design event's extra fields: text keys, any JSON value.
using OVCustomFields = std::map<std::string, nlohmann::json>;

// The enumerator's name ("Start"); a value outside the enumeration gives its number.
std::string ToString(LevelStatus status);
std::string ToString(AdAction action);
std::string ToString(AdType type);

}  // namespace pw

/*
 * Turns the analytics enumerations into text, using each value as a one-based position in a list
 * of names.
 */
#include "sdk/services/ov_analytics_types.h"

#include <array>

namespace pw {

namespace {
template <size_t N>
std::string NameOf(int32_t value, const std::array<const char*, N>& names) {
    // With three names, 2 reads names[1], while 0 or 4 comes back as its digits.
    return value >= 1 && value <= static_cast<int32_t>(N) ? names[value - 1] : std::to_string(value);
}
}  // namespace

std::string ToString(LevelStatus status) {
    return NameOf(static_cast<int32_t>(status), std::array{"Start", "Complete", "Fail"});
}

std::string ToString(AdAction action) {
    // Must follow the enumerators' numbers: Undefined is 7, so it stands last.
    return NameOf(static_cast<int32_t>(action),
                  std::array{"Clicked", "FailedShow", "Loaded", "Request", "RewardReceived", "Show", "Undefined"});
}

std::string ToString(AdType type) {
    return NameOf(static_cast<int32_t>(type),
                  std::array{"Banner", "Interstitial", "OfferWall", "Playable", "RewardedVideo", "Video", "Undefined"});
}

}  // namespace pw

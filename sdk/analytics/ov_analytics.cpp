/*
 * Turns each reporting call into one raise of the matching static event, with the arguments
 * unchecked and unchanged.
 */
#include "sdk/analytics/ov_analytics.h"

namespace pw {

void OVAnalytics::Init() { Initialisation.Raise(); }

// The -1 that stands for "no score" travels on as it is; each provider has to interpret it.
void OVAnalytics::NewProgressionEvent(LevelStatus status, const std::string& level, const std::string& subLevel,
                                      int score) {
    ProgressionEvent.Raise(status, level, subLevel, score);
}

void OVAnalytics::NewDesignEvent(const std::string& eventId, float eventValue) {
    DesignEventSimple.Raise(eventId, eventValue);
}

// Raises a different event from the overload without fields, so a provider must subscribe to both
// to hear every design event.
void OVAnalytics::NewDesignEvent(const std::string& eventId, const OVCustomFields& customFields, float eventValue) {
    DesignEventDictio.Raise(eventId, customFields, eventValue);
}

void OVAnalytics::NewAdEvent(AdAction adAction, AdType adType, const std::string& adSdkName,
                             const std::string& adPlacement) {
    AdEvent.Raise(adAction, adType, adSdkName, adPlacement);
}

}  // namespace pw

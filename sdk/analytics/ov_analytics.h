// The hub through which analytics events are reported: level progression, design events with
// or without extra fields, and advertising events. Like the mediation hub it only raises static
// events; the analytics providers subscribed to them forward each one to their service. With no
// provider subscribed a call does nothing.
//
// Main thread only; handlers run synchronously in subscription order.
#pragma once

#include <string>

#include "sdk/services/ov_analytics_types.h"
#include "sdk/tools/ov_event.h"

namespace pw {

class OVAnalytics {
public:
    OVAnalytics() = delete;

    inline static OVEvent<> Initialisation;
    inline static OVEvent<LevelStatus, const std::string&, const std::string&, int> ProgressionEvent;
    inline static OVEvent<const std::string&, float> DesignEventSimple;
    inline static OVEvent<const std::string&, const OVCustomFields&, float> DesignEventDictio;
    inline static OVEvent<AdAction, AdType, const std::string&, const std::string&> AdEvent;

    static void Init();
    // A score of -1 means "no score".
    static void NewProgressionEvent(LevelStatus status, const std::string& level, const std::string& subLevel,
                                    int score);
    static void NewDesignEvent(const std::string& eventId, float eventValue);
    static void NewDesignEvent(const std::string& eventId, const OVCustomFields& customFields, float eventValue);
    static void NewAdEvent(AdAction adAction, AdType adType, const std::string& adSdkName, const std::string& adPlacement);
};

}  // namespace pw

// Stand-in for the outside analytics service's SDK, as the toolkit's analytics provider uses
// it: a scene component that must exist before it is initialised, platform keys, log and FPS
// report switches, the impression-revenue hook-up, and the progression, design and ad events.
// Every call it receives is appended, one JSON object a line, to "analytics_service.jsonl" in
// the data directory, so a person can read what the game told it; tests read the same calls
// from memory, where the newest few thousand are kept (the file has them all). Secret keys are never written: a call carries only whether one was given.
// Main thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/base/bounded_history.h"
#include "engine/core/component.h"
#include "sdk/services/ov_analytics_types.h"

namespace pw::services {

// The service SDK's own values (it numbers them differently from the toolkit).
enum class StatsProgression { Start, Complete, Fail };
enum class StatsAdAction { Undefined, Clicked, FailedShow, Loaded, Request, RewardReceived, Show };
enum class StatsAdType { Undefined, Banner, Interstitial, OfferWall, Playable, RewardedVideo, Video };

const char* ToString(StatsProgression value);
const char* ToString(StatsAdAction value);
const char* ToString(StatsAdType value);

// The service's scene object; the provider looks for it before initialising.
class AnalyticsServiceObject final : public Component {};

class AnalyticsService {
public:
    static constexpr const char* kDisplayName = "StatsKit";
    static constexpr const char* kCallFile = "analytics_service.jsonl";

    static bool HasSceneObject();
    static void ConfigureAndroid(const std::string& gameKey, const std::string& secretKey, const std::string& build);
    static void SetInfoLog(bool inEditor, bool inBuilds);
    static void SetFpsReports(bool average, bool critical);
    static void SubscribeImpressionRevenue();
    static void Initialize();
    static void AddProgressionEvent(StatsProgression status, const std::string& level, const std::string& subLevel,
                                    std::optional<int> score);
    static void AddDesignEvent(const std::string& eventId, float value,
                               const std::optional<pw::OVCustomFields>& fields = std::nullopt);
    static void AddAdEvent(StatsAdAction action, StatsAdType type, const std::string& sdkName,
                           const std::string& placement);

    // The calls received since the last Reset, as written to the call file (the newest ones).
    static const BoundedHistory<nlohmann::ordered_json>& Calls();
    static bool initialized();
    // A fresh process, for tests: no calls, not initialised (the call file is left alone).
    static void Reset();
};

}  // namespace pw::services

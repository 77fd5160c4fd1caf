/*
 * Records each analytics call as a JSON object, both in memory and as a line in a file under the
 * data directory. The public methods build an object with Call, add their arguments and hand it to
 * Record. One process-wide State holds the history and the flags. Events are accepted before
 * Initialize too, and carry a flag that tells which side of it they fell on.
 */
#include "sdk/services/analytics_service.h"

#include "engine/core/runtime.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"

namespace pw::services {

namespace {
struct State {
    BoundedHistory<nlohmann::ordered_json> calls;
    bool initialized = false;
    bool fileFailed = false;
};
// Created on first use, so callers need no set-up step.
State& Get() {
    static State state;
    return state;
}

// The file comes first because the object is moved into the history at the end. A failed write
// still leaves the call in memory, and later calls keep trying the file without logging again
// until Reset.
void Record(nlohmann::ordered_json call) {
    State& s = Get();
    const std::filesystem::path file = DataDirectory() / AnalyticsService::kCallFile;
    if (const std::string error = AppendToFile(file, call.dump() + '\n'); !error.empty() && !s.fileFailed) {
        s.fileFailed = true;  // once: a broken data folder must not flood the log
        Log::Error("analytics service: " + error);
    }
    s.calls.push_back(std::move(call));
}

// The name goes in first, and ordered_json keeps it at the start of the written line.
nlohmann::ordered_json Call(const char* name) { return nlohmann::ordered_json{{"call", name}}; }
}  // namespace

const char* ToString(StatsProgression value) {
    switch (value) {
        case StatsProgression::Start: return "Start";
        case StatsProgression::Complete: return "Complete";
        case StatsProgression::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* ToString(StatsAdAction value) {
    // Indexed by the enumerator's number, so the table must follow the enum's order and grow with
    // it; a value beyond the last entry must not be passed.
    constexpr const char* names[] = {"Undefined", "Clicked", "FailedShow", "Loaded", "Request", "RewardReceived", "Show"};
    return names[static_cast<int>(value)];
}

const char* ToString(StatsAdType value) {
    constexpr const char* names[] = {"Undefined", "Banner", "Interstitial", "OfferWall", "Playable", "RewardedVideo", "Video"};
    return names[static_cast<int>(value)];
}

bool AnalyticsService::HasSceneObject() {
    // The existence test has to come first, as it keeps Current() from being called without a
    // runtime.
    return Runtime::Exists() && Runtime::Current().FindObjectOfType<AnalyticsServiceObject>() != nullptr;
}

void AnalyticsService::ConfigureAndroid(const std::string& gameKey, const std::string& secretKey,
                                        const std::string& build) {
    auto call = Call("configureAndroid");
    call["gameKey"] = gameKey;
    // Notes only whether a secret key was given, so the key never reaches the file.
    call["secretKeyGiven"] = !secretKey.empty();
    call["build"] = build;
    Record(std::move(call));
}

void AnalyticsService::SetInfoLog(bool inEditor, bool inBuilds) {
    auto call = Call("setInfoLog");
    call["editor"] = inEditor;
    call["builds"] = inBuilds;
    Record(std::move(call));
}

void AnalyticsService::SetFpsReports(bool average, bool critical) {
    auto call = Call("setFpsReports");
    call["average"] = average;
    call["critical"] = critical;
    Record(std::move(call));
}

void AnalyticsService::SubscribeImpressionRevenue() { Record(Call("subscribeImpressionRevenue")); }

void AnalyticsService::Initialize() {
    Get().initialized = true;
    Record(Call("initialize"));
}

void AnalyticsService::AddProgressionEvent(StatsProgression status, const std::string& level,
                                           const std::string& subLevel, std::optional<int> score) {
    auto call = Call("progressionEvent");
    call["status"] = ToString(status);
    call["level"] = level;
    call["subLevel"] = subLevel;
    // Left out when there is none, which keeps a score of 0 distinct from no score.
    if (score) call["score"] = *score;
    call["initialized"] = Get().initialized;
    Record(std::move(call));
}

void AnalyticsService::AddDesignEvent(const std::string& eventId, float value,
                                      const std::optional<pw::OVCustomFields>& fields) {
    auto call = Call("designEvent");
    call["eventId"] = eventId;
    call["value"] = value;
    // An empty set of fields is written as an empty object, while no set at all leaves the key
    // out.
    if (fields) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, field] : *fields) object[key] = field;
        call["fields"] = std::move(object);
    }
    call["initialized"] = Get().initialized;
    Record(std::move(call));
}

void AnalyticsService::AddAdEvent(StatsAdAction action, StatsAdType type, const std::string& sdkName,
                                  const std::string& placement) {
    auto call = Call("adEvent");
    call["action"] = ToString(action);
    call["type"] = ToString(type);
    call["sdkName"] = sdkName;
    call["placement"] = placement;
    call["initialized"] = Get().initialized;
    Record(std::move(call));
}

const BoundedHistory<nlohmann::ordered_json>& AnalyticsService::Calls() { return Get().calls; }

bool AnalyticsService::initialized() { return Get().initialized; }

// Clears the history and both flags in place; lines already in the file stay. A reference obtained
// from Calls() remains valid but now sees an empty history.
void AnalyticsService::Reset() { Get() = State{}; }

}  // namespace pw::services

/*
 * Passes the hub's analytics events to the outside service, translating the toolkit's enumerations
 * into the service's own on the way. Initialize has to be called first: it checks the scene object
 * and the settings, then configures and starts the service. Every event method asks Ready before
 * forwarding. The flag behind both is static, so all instances share it.
 */
#include "sdk/analytics/ov_game_analytics.h"

#include "engine/core/field_writer.h"
#include "engine/platform/application.h"
#include "sdk/analytics/ov_game_analytics_settings.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw {

using services::AnalyticsService;

namespace {
const std::string kWarningPrefix = "OrvaneSDK : ";
}

void OVGameAnalytics::Initialize() {
    if (isInit) {
        pw::Log::Warning(kWarningPrefix + AnalyticsService::kDisplayName + " is already initialize");
        return;
    }
    // Set before the checks below, so it records the first attempt rather than its success: after
    // an early return, another call only warns and does not try again.
    isInit = true;
    if (!AnalyticsService::HasSceneObject()) {
        pw::Log::Error(kWarningPrefix + "the " + AnalyticsService::kDisplayName +
                       " scene object has not been instantiated; analytics cannot start");
        return;
    }
    // Loaded only once the scene object is known to exist, so a missing object is reported before
    // missing settings.
    const auto* settings = OVSettingsStore::Get().Load<OVGameAnalyticsSettings>(OVGameAnalyticsSettings::kResourcePath);
    if (!settings) {
        pw::Log::Error(kWarningPrefix + "no settings asset at " + OVGameAnalyticsSettings::kResourcePath +
                       "; analytics cannot start");
        return;
    }
    // The keys, the version and the options go in first and Initialize comes last, so the service
    // already has them when it starts.
    AnalyticsService::ConfigureAndroid(settings->gameAnalyticsAndroidGameKey, settings->gameAnalyticsAndroidSecretKey,
                                       Application::Version());
    AnalyticsService::SetInfoLog(false, false);
    AnalyticsService::SetFpsReports(true, true);
    AnalyticsService::SubscribeImpressionRevenue();
    AnalyticsService::Initialize();
}

// The gate of every event method: it warns on each refused event, and the caller then drops that
// event without queuing it.
bool OVGameAnalytics::Ready() const {
    if (!isInit) pw::Log::Warning(kWarningPrefix + AnalyticsService::kDisplayName + " is not initialize");
    return isInit;
}

// Mapped by name rather than by a cast, so it does not depend on the service's numbers. Start
// shares the default branch with unknown values: 9 is reported as Start.
services::StatsProgression OVGameAnalytics::MapStatus(LevelStatus status) {
    switch (status) {
        case LevelStatus::Complete: return services::StatsProgression::Complete;
        case LevelStatus::Fail: return services::StatsProgression::Fail;
        default: return services::StatsProgression::Start;
    }
}

services::StatsAdAction OVGameAnalytics::MapAction(AdAction action) {
    // RewardReceived, 5, is cast straight to the service's 5. The toolkit puts its own Undefined
    // at 7, outside the range, so 7 takes the fallback, as do 0 and negative values. Reordering
    // either enumeration would break the cast.
    const auto v = static_cast<int32_t>(action);
    // The service's values carry the same names in the same order after its Undefined.
    return v >= 1 && v <= 6 ? static_cast<services::StatsAdAction>(v) : services::StatsAdAction::Undefined;
}

services::StatsAdType OVGameAnalytics::MapType(AdType type) {
    const auto v = static_cast<int32_t>(type);
    // Relies on the same matching order as MapAction: RewardedVideo stays 5, while 7 becomes the
    // service's Undefined.
    return v >= 1 && v <= 6 ? static_cast<services::StatsAdType>(v) : services::StatsAdType::Undefined;
}

void OVGameAnalytics::ProgressionEvent(LevelStatus statusOV, const std::string& level, const std::string& subLevel,
                                       int score) {
    if (!Ready()) return;
    // Only -1 means that no score is sent; 0 and other negative numbers are passed on as real
    // scores.
    AnalyticsService::AddProgressionEvent(MapStatus(statusOV), level, subLevel,
                                          score == -1 ? std::nullopt : std::optional<int>(score));
}

void OVGameAnalytics::DesignEventSimple(const std::string& eventId, float eventValue) {
    if (!Ready()) return;
    AnalyticsService::AddDesignEvent(eventId, eventValue);
}

void OVGameAnalytics::DesignEventDictio(const std::string& eventId, const OVCustomFields& customFields,
                                        float eventValue) {
    if (!Ready()) return;
    // The custom fields are passed as JSON values, not as the text form used in the log.
    AnalyticsService::AddDesignEvent(eventId, eventValue, customFields);
}

void OVGameAnalytics::AdEvent(AdAction adAction, AdType adType, const std::string& adSdkName,
                              const std::string& adPlacement) {
    // The network name and placement go through untouched; only the two enumerations are
    // translated.
    if (!Ready()) return;
    AnalyticsService::AddAdEvent(MapAction(adAction), MapType(adType), adSdkName, adPlacement);
}

void OVGameAnalytics::DescribeFields(FieldWriter& out) const {
    out.Field("isInit", isInit);
}

}  // namespace pw

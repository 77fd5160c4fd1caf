// The analytics provider that forwards the hub's events to the outside analytics service
// (sdk/services/analytics_service.h). Events that arrive before it was initialised are dropped
// with a warning; a second initialisation only warns.
#pragma once

#include "sdk/analytics/ov_analytics_abstract.h"
#include "sdk/services/analytics_service.h"

namespace pw {

class OVGameAnalytics final : public OVAnalyticsAbstract<OVGameAnalytics> {
public:
    inline static bool isInit = false;

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return services::AnalyticsService::kDisplayName; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().AnalyticsSdk; }
    void Initialize() override;

    void ProgressionEvent(LevelStatus statusOV, const std::string& level, const std::string& subLevel,
                          int score) override;
    void DesignEventSimple(const std::string& eventId, float eventValue) override;
    void DesignEventDictio(const std::string& eventId, const OVCustomFields& customFields, float eventValue) override;
    void AdEvent(AdAction adAction, AdType adType, const std::string& adSdkName, const std::string& adPlacement) override;

    // The service's values for the toolkit's; anything unknown maps to the service's start or
    // undefined value.
    static services::StatsProgression MapStatus(LevelStatus status);
    static services::StatsAdAction MapAction(AdAction action);
    static services::StatsAdType MapType(AdType type);

    void DescribeFields(FieldWriter& out) const override;

private:
    bool Ready() const;
};

}  // namespace pw

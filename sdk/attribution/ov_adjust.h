// The attribution provider: starts the attribution service when the attribution hub starts,
// keeps the launch bookkeeping in the stored settings (first and previous launch, launches of
// the day), sends the retention events of days 1, 3, 5 and 7 once each, an event per
// interstitial and rewarded impression with milestones at configured rewarded counts (counted
// within one launch), every impression's revenue, and reports attribution changes to analytics.
#pragma once

#include <string>
#include <vector>

#include "sdk/ads/ov_ad_info.h"
#include "sdk/attribution/ov_adjust_settings.h"
#include "sdk/tools/ov_event.h"
#include "sdk/tools/ov_module_template.h"

namespace pw {

class OVAdjust final : public OVModuleChild<OVAdjust> {
public:
    static constexpr const char* kModuleName = "Adjust";
    static constexpr const char* PP_DATE_FIRST_CO = "dateFirstCo";
    static constexpr const char* PP_DATE_LAST_CO = "dateLastCo";
    static constexpr const char* PP_PLAYTIME = "playtime";
    static constexpr const char* PP_NB_SESSION = "nbSession";
    static constexpr const char* PP_NB_RV = "nbRV";
    static constexpr const char* PP_SESSION_LENGHT = "sessionLenght";
    static constexpr const char* PP_ADJUST_TOKEN_RET1 = "AdjustTokenRet1";
    static constexpr const char* PP_ADJUST_TOKEN_RET3 = "AdjustTokenRet3";
    static constexpr const char* PP_ADJUST_TOKEN_RET5 = "AdjustTokenRet5";
    static constexpr const char* PP_ADJUST_TOKEN_RET7 = "AdjustTokenRet7";

    inline static bool _subscribed = false;
    int daysSinceFirstConnection = 0;
    int daysSinceLastConnection = 0;
    int nbSessionToday = 0;
    int nbRV = 0;

    static void UseSettings(const OVAdjustSettings* settings) { settings_ = settings; }
    static void ResetForTests() {
        _subscribed = false;
        settings_ = nullptr;
    }

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return kModuleName; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().AttributionSdk; }
    void InitializeCallbacks() override;
    void Initialize() override;
    void runCallback(const std::string& format, const OVadInfo& adInfo);
    void attributionChangedDelegate(const std::string& network);

    void DescribeFields(FieldWriter& out) const override;

private:
    void LaunchBookkeeping();
    void Track(const std::string& token);
    inline static const OVAdjustSettings* settings_ = nullptr;
};

}  // namespace pw

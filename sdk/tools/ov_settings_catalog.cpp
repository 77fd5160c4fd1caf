// The toolkit's settings assets, in one list: the store reads only these, and the command
// line's overrides find them here by short name.
#include "sdk/ads/ov_max_settings.h"
#include "sdk/analytics/ov_game_analytics_settings.h"
#include "sdk/attribution/ov_adjust_settings.h"
#include "sdk/attribution/ov_api_settings.h"
#include "sdk/consent/ov_consent_settings.h"
#include "sdk/services/ad_network_settings.h"
#include "sdk/tools/ov_debug_settings.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw {

namespace {
template <class T>
OVSettingsKind Kind(const char* name) {
    return {name, T::kResourcePath, [] { return std::unique_ptr<OVSettingsAsset>(std::make_unique<T>()); }};
}
}  // namespace

const std::vector<OVSettingsKind>& OVSettingsCatalog() {
    static const std::vector<OVSettingsKind> kinds = {
        Kind<OVDebugSettings>("OVDebugSettings"),
        Kind<OVGameAnalyticsSettings>("OVGameAnalyticsSettings"),
        Kind<OVConsentSettings>("OVConsentSettings"),
        Kind<OVMaxSettings>("OVMaxSettings"),
        Kind<OVAdjustSettings>("OVAdjustSettings"),
        Kind<OVAPISettings>("OVAPISettings"),
        Kind<services::AdNetworkSettings>("AdNetworkSettings"),
    };
    return kinds;
}

}  // namespace pw

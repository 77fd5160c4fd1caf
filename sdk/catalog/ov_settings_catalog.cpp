/*
 * Holds the toolkit's settings types in one vector, filled on the first call and returned by
 * reference, so callers share a single list.
 */
#include "sdk/catalog/ov_settings_catalog.h"

#include "sdk/ads/ov_max_settings.h"
#include "sdk/analytics/ov_game_analytics_settings.h"
#include "sdk/attribution/ov_adjust_settings.h"
#include "sdk/attribution/ov_api_settings.h"
#include "sdk/consent/ov_consent_settings.h"
#include "sdk/services/ad_network_settings.h"
#include "sdk/tools/ov_debug_settings.h"

namespace pw {

const std::vector<OVSettingsKind>& OVSettingsCatalog() {
    // A settings type needs an entry here before an override can name it; being a function-local
    // static, the list is complete even for a caller in another static initialiser.
    static const std::vector<OVSettingsKind> kinds = {
        OVSettingsKind::Of<OVDebugSettings>(),
        OVSettingsKind::Of<OVGameAnalyticsSettings>(),
        OVSettingsKind::Of<OVConsentSettings>(),
        OVSettingsKind::Of<OVMaxSettings>(),
        OVSettingsKind::Of<OVAdjustSettings>(),
        OVSettingsKind::Of<OVAPISettings>(),
        OVSettingsKind::Of<services::AdNetworkSettings>(),
    };
    return kinds;
}

}  // namespace pw

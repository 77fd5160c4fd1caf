/*
 * Gives the module log its switch and colours. While a runtime exists they come from its settings
 * store, which keeps one record per run; otherwise a constant set of defaults answers.
 */
#include "sdk/tools/ov_debug_settings.h"

#include "sdk/tools/ov_settings_store.h"

namespace pw {

const OVDebugSettings& OVDebugSettings::settings() {
    // Needed because the store is reached through the current runtime; this copy never receives
    // file values or overrides.
    static const OVDebugSettings defaults;
    // Absent: fresh defaults stand in for the rest of the run (and a one-run override lands on
    // them).
    return Runtime::Exists() ? OVSettingsStore::Get().LoadOrMake<OVDebugSettings>() : defaults;
}

// Each name here is a key the JSON reader matches, so renaming one makes existing files' values
// for it ignored.
void OVDebugSettings::Fields(FieldTable& table) {
    table.Field("logEnabled", logEnabled);
    table.Field("consoleShown", consoleShown);
    table.Field("Mediation", Mediation);
    table.Field("AdMediationSdk", AdMediationSdk);
    table.Field("Analytics", Analytics);
    table.Field("AnalyticsSdk", AnalyticsSdk);
    table.Field("API", API);
    table.Field("TrackingAuthorization", TrackingAuthorization);
    table.Field("ATT", ATT);
    table.Field("GDPR", GDPR);
    table.Field("MMP", MMP);
    table.Field("AttributionSdk", AttributionSdk);
    table.Field("OtherAnalytics", OtherAnalytics);
    table.Field("InGameAds", InGameAds);
    table.Field("AudioAds", AudioAds);
    table.Field("CrossPromo", CrossPromo);
    table.Field("Purchases", Purchases);
    table.Field("Notifications", Notifications);
    table.Field("RemoteConfig", RemoteConfig);
}

}  // namespace pw

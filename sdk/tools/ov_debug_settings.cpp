#include "sdk/tools/ov_debug_settings.h"

#include "sdk/tools/ov_settings_store.h"

namespace pw {

namespace {
// One table of the colour fields serves both directions of the JSON mapping.
template <class Settings, class F>
void ForEachColor(Settings& s, F&& f) {
    f("Mediation", s.Mediation);
    f("AdMediationSdk", s.AdMediationSdk);
    f("Analytics", s.Analytics);
    f("AnalyticsSdk", s.AnalyticsSdk);
    f("API", s.API);
    f("TrackingAuthorization", s.TrackingAuthorization);
    f("ATT", s.ATT);
    f("GDPR", s.GDPR);
    f("MMP", s.MMP);
    f("AttributionSdk", s.AttributionSdk);
    f("OtherAnalytics", s.OtherAnalytics);
    f("InGameAds", s.InGameAds);
    f("AudioAds", s.AudioAds);
    f("CrossPromo", s.CrossPromo);
    f("Purchases", s.Purchases);
    f("Notifications", s.Notifications);
    f("RemoteConfig", s.RemoteConfig);
}
}  // namespace

const OVDebugSettings& OVDebugSettings::settings() {
    static const OVDebugSettings defaults;
    // Absent: fresh defaults stand in for the rest of the run (and a one-run override lands on
    // them).
    return Runtime::Exists() ? OVSettingsStore::Get().LoadOrMake<OVDebugSettings>() : defaults;
}

nlohmann::ordered_json OVDebugSettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["logEnabled"] = logEnabled;
    json["consoleShown"] = consoleShown;
    ForEachColor(*this, [&](const char* key, const Vec4& color) { json[key] = ColorJson(color); });
    return json;
}

std::vector<std::string> OVDebugSettings::ApplyJson(const nlohmann::json& object) {
    OVSettingsReader reader(object);
    reader.Read("logEnabled", logEnabled);
    reader.Read("consoleShown", consoleShown);
    ForEachColor(*this, [&](const char* key, Vec4& color) { reader.Read(key, color); });
    return reader.TakeRefused();
}

}  // namespace pw

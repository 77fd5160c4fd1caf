#include "sdk/consent/ov_consent_settings.h"

#include "engine/net/http_request.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw {

const OVConsentSettings& OVConsentSettings::settings() {
    static const OVConsentSettings defaults;
    return Runtime::Exists() ? OVSettingsStore::Get().LoadOrMake<OVConsentSettings>() : defaults;
}

nlohmann::ordered_json OVConsentSettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["geolocationUrl"] = geolocationUrl;
    json["geolocationTimeoutSeconds"] = geolocationTimeoutSeconds;
    return json;
}

std::vector<std::string> OVConsentSettings::ApplyJson(const nlohmann::json& object) {
    OVSettingsReader reader(object);
    reader.Read("geolocationUrl", geolocationUrl);
    reader.Read("geolocationTimeoutSeconds", geolocationTimeoutSeconds);
    std::vector<std::string> refused = reader.TakeRefused();
    // Beyond the client's longest timeout the value would not mean what it says.
    if (!(geolocationTimeoutSeconds > 0.0f) || geolocationTimeoutSeconds > kMaxRequestTimeoutSeconds) {
        geolocationTimeoutSeconds = 10.0f;
        refused.push_back("geolocationTimeoutSeconds");
    }
    return refused;
}

}  // namespace pw

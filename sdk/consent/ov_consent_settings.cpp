#include "sdk/consent/ov_consent_settings.h"

#include "engine/net/http_request.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw {

const OVConsentSettings& OVConsentSettings::settings() {
    // Without a runtime there is no store to ask, so a static object serves; being static, it
    // keeps the returned reference valid.
    static const OVConsentSettings defaults;
    return Runtime::Exists() ? OVSettingsStore::Get().LoadOrMake<OVConsentSettings>() : defaults;
}

void OVConsentSettings::Fields(FieldTable& table) {
    table.Field("geolocationUrl", geolocationUrl);
    // Beyond the client's longest timeout the value would not mean what it says.
    table.Field("geolocationTimeoutSeconds", geolocationTimeoutSeconds,
                FieldBounds().Above(0).AtMost(kMaxRequestTimeoutSeconds));
}

}  // namespace pw

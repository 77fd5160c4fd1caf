// Settings of the consent sequence: where the geolocation lookup asks, and how long it may
// take. Read from "Orvane/OVConsentSettings"; the defaults stand when the asset is absent.
// The timeout keeps a lookup that never completes from holding the sequence (and so every
// advert) back for ever: a timeout takes the same road as any failed lookup.
#pragma once

#include "sdk/tools/ov_settings_asset.h"

namespace pw {

class OVConsentSettings final : public OVSettingsAsset {
public:
    static constexpr const char* kResourcePath = "Orvane/OVConsentSettings";

    // The run's settings: the asset, or the defaults.
    static const OVConsentSettings& settings();

    // Answers a GET with a JSON object carrying "countryCode" and "region".
    std::string geolocationUrl = "https://ip-api.com/json";
    float geolocationTimeoutSeconds = 10.0f;  // above 0, at most kMaxRequestTimeoutSeconds (600)

    void Fields(FieldTable& table) override;
};

}  // namespace pw

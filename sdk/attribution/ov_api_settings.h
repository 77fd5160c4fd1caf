// Where tracking requests go and the secret they are signed with. Read from
// "Orvane/OVAPISettings". The secret is a credential: it lives here, never in code, and is
// never logged. Plain http is accepted only for a loopback address (the development collector);
// any other address must be https.
#pragma once

#include <string>
#include <vector>

#include "sdk/tools/ov_settings_asset.h"

namespace pw {

class OVAPISettings final : public OVSettingsAsset {
public:
    static constexpr const char* kResourcePath = "Orvane/OVAPISettings";
    static constexpr const char* kTrackingPath = "/v1/tracking";

    // Scheme, host and port: "https://host" or "http://127.0.0.1:8787"; empty: tracking is off.
    std::string trackingHost;
    std::string secret;        // the 16-character shared signing secret

    // The endpoint (scheme, host and port + "/v1/tracking"), or "" when the host is not an https
    // address nor an http address on loopback, or carries more than scheme, host and port.
    std::string TrackingUrl() const;

    // The secret is a secret field: written as "set" or "", so no dump or message shows it.
    void Fields(FieldTable& table) override;
};

}  // namespace pw

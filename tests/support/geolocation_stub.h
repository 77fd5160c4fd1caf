// Keeps a booted game's geolocation lookup on the loopback interface: a server that answers
// with a fixed place (a country without the GDPR question), and the run's consent settings
// pointed at it. Make it after the runtime and before the game boots.
#pragma once

#include <string>

#include "sdk/consent/ov_consent_settings.h"
#include "sdk/tools/ov_settings_store.h"
#include "tests/support/loopback_server.h"

namespace pw::test {

class GeolocationStub {
public:
    explicit GeolocationStub(std::string answer = R"({"status":"success","countryCode":"US","region":"NY"})")
        : answer_(std::move(answer)) {
        server_.server().Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(answer_, "application/json");
        });
        server_.Start();
        OVSettingsStore::Get().LoadOrMake<OVConsentSettings>().geolocationUrl = server_.Url("/json");
    }

private:
    std::string answer_;
    LoopbackServer server_;
};

}  // namespace pw::test

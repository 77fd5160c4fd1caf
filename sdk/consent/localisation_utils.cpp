/*
 * Asks the geolocation service for the player's country and region, and tests such codes against
 * the GDPR rule. GetLocalisationCode sends the request and gives the body of a good answer to
 * ParseAnswer. Transport, status and parse failures all reach the caller as an empty Location.
 */
#include "sdk/consent/localisation_utils.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "engine/platform/log.h"
#include "sdk/consent/country_code.h"
#include "sdk/consent/ov_consent_settings.h"

namespace pw {

namespace {
// A location answer is a few hundred bytes of JSON; a larger one is refused, not parsed.
constexpr size_t kMaxLocationAnswerBytes = 16 * 1024;
}  // namespace

bool LocalisationUtils::isGDPRApplied(const Location& location) {
    if (std::find(kGdprCountries.begin(), kGdprCountries.end(), location.countryCode) != kGdprCountries.end())
        return true;
    // A region code counts only together with its country, as the same code can exist elsewhere.
    return location.countryCode == CountryCode::USA && location.regionCode == RegionCode::California;
}

bool LocalisationUtils::ParseAnswer(const std::string& body, Location& location, std::string& error) {
    // Passing false turns exceptions off: malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the answer is not a JSON object";
        return false;
    }
    // A missing or non-string value is no error: {"countryCode":"FR"} gives "FR" and an empty
    // region.
    auto text = [&](const char* key) {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    location.countryCode = text("countryCode");
    location.regionCode = text("region");
    return true;
}

void LocalisationUtils::GetLocalisationCode(std::function<void(const Location&)> callback) {
    const OVConsentSettings& settings = OVConsentSettings::settings();
    HttpRequest request;
    request.url = settings.geolocationUrl;
    request.totalTimeoutSeconds = settings.geolocationTimeoutSeconds;
    // Connecting may not outlast the whole request: a total of 3 seconds cuts a longer connect
    // timeout to 3.
    request.connectTimeoutSeconds = std::min(request.connectTimeoutSeconds, request.totalTimeoutSeconds);
    request.maxAnswerBytes = kMaxLocationAnswerBytes;
    HttpClient::Get().Send(std::move(request), [callback = std::move(callback)](const HttpResponse& response) {
        std::string error;
        Location location;
        if (!response.ok()) {
            error = response.error;
        } else if (response.status != 200) {
            error = "the service answered with status " + std::to_string(response.status);
        } else {
            ParseAnswer(response.body, location, error);
        }
        if (!error.empty()) {
            Log::Error("An error happened when trying to get country code : " + error);
            location = Location{};
        }
        // Called after a failure too, so whoever waits for the location can go on.
        if (callback) callback(location);
    });
}

}  // namespace pw

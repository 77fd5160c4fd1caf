// Where the player is and whether the GDPR question applies there. The lookup is an HTTP GET
// to the geolocation address of the consent settings, bounded by their timeout; its callback
// runs on the main thread in a later frame, with empty codes when anything went wrong.
#pragma once

#include <functional>

#include "sdk/consent/location.h"

namespace pw {

class LocalisationUtils {
public:
    LocalisationUtils() = delete;

    static void GetLocalisationCode(std::function<void(const Location&)> callback);
    // The GDPR country list holds the country (exact, case-sensitive), or the player is in
    // California.
    static bool isGDPRApplied(const Location& location);
    // The location an answer's body gives, or an error text when the body is not a JSON object.
    static bool ParseAnswer(const std::string& body, Location& location, std::string& error);
};

}  // namespace pw

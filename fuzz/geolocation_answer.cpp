// Fuzz target: the geolocation service's answer, read by the consent sequence. Any bytes must be
// read or refused with a reason, never crash; a refusal leaves the location empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sdk/consent/localisation_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    pw::Location location;
    std::string error;
    const bool read = pw::LocalisationUtils::ParseAnswer(body, location, error);
    if (read == !error.empty()) std::abort();  // read without a reason, or refused with one
    if (!read && (!location.countryCode.empty() || !location.regionCode.empty())) std::abort();
    (void)pw::LocalisationUtils::isGDPRApplied(location);
    return 0;
}

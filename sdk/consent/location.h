// Where the player is, as the geolocation lookup found it: country and region codes, both
// empty when unknown.
#pragma once

#include <string>

namespace pw {

struct Location {
    std::string countryCode;
    std::string regionCode;
};

}  // namespace pw

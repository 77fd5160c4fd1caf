/*
 * Finds a response header by linear scan and returns a copy of its value.
 */
#include "engine/net/http_request.h"

#include <strings.h>

namespace pw {

std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return "";
}

}  // namespace pw

#include "sdk/attribution/ov_api_settings.h"

#include "engine/net/url.h"

namespace pw {

std::string OVAPISettings::TrackingUrl() const {
    // Read as the network library will read it, so the rule applies to the host a post reaches.
    const auto parts = ParseHttpUrl(trackingHost);
    if (!parts) return {};
    // Scheme, host and port only: a user name or password would ride along with every post.
    if (!parts->user.empty() || !parts->password.empty()) return {};
    if (parts->path != "/" || !parts->query.empty() || !parts->fragment.empty()) return {};
    if (trackingHost.find_first_of("?#") != std::string::npos) return {};
    const std::string url =
        parts->scheme + "://" + parts->host + (parts->port.empty() ? "" : ":" + parts->port) + kTrackingPath;
    return IsAllowedRequestUrl(url) ? url : std::string();
}

void OVAPISettings::Fields(FieldTable& table) {
    table.Field("trackingHost", trackingHost);
    table.Secret("secret", secret);
}

}  // namespace pw

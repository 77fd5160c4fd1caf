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

nlohmann::ordered_json OVAPISettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["trackingHost"] = trackingHost;
    json["secret"] = secret.empty() ? "" : "set";
    return json;
}

std::vector<std::string> OVAPISettings::ApplyJson(const nlohmann::json& object) {
    std::vector<std::string> refused;
    if (!object.is_object()) return refused;
    for (auto [key, field] : {std::pair<const char*, std::string*>{"trackingHost", &trackingHost}, {"secret", &secret}}) {
        const auto it = object.find(key);
        if (it == object.end()) continue;
        if (it->is_string())
            *field = it->get<std::string>();
        else
            refused.emplace_back(key);
    }
    return refused;
}

}  // namespace pw

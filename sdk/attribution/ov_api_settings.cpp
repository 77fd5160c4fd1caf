/*
 * Turns the configured host and secret into a usable endpoint and moves both fields to and from
 * JSON. TrackingUrl is the gate: it trims the configured text, has HostOf cut out the host, and
 * appends the fixed path only if scheme and host pass. An empty result stands for every refusal,
 * so callers need just one check.
 */
#include "sdk/attribution/ov_api_settings.h"

#include <cctype>

namespace pw {

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The host part of scheme://host[:port][/...], brackets kept for IPv6.
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    const std::string rest = url.substr(start + 3);
    // A bracketed address has colons of its own, so it must be cut at the bracket before the port
    // search below.
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        return close == std::string::npos ? std::string{} : rest.substr(0, close + 1);
    }
    const size_t end = rest.find_first_of(":/?#");
    return rest.substr(0, end);
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, dotted decimal only.
    if (!StartsWith(host, "127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}
}  // namespace

bool IsLoopbackHttpUrl(const std::string& url) {
    return (StartsWith(url, "http://") || StartsWith(url, "https://")) && IsLoopbackHost(HostOf(url));
}

std::string OVAPISettings::TrackingUrl() const {
    std::string host = trackingHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (HostOf(host).empty()) return {};
    // After a "?" or "#" the appended path would become part of the query or fragment.
    if (host.find_first_of("?#", host.find("://") + 3) != std::string::npos) return {};
    if (StartsWith(host, "https://") || (StartsWith(host, "http://") && IsLoopbackHttpUrl(host)))
        return host + kTrackingPath;
    return {};
}

nlohmann::ordered_json OVAPISettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["trackingHost"] = trackingHost;
    json["secret"] = secret.empty() ? "" : "set";
    return json;
}

// A missing key keeps the field's current value; a value that is not a string also keeps it, but
// its key is returned.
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

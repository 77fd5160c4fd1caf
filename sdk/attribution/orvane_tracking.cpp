#include "sdk/attribution/orvane_tracking.h"

#include <nlohmann/json.hpp>

namespace pw {

std::string OrvaneTracking::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["idfa"] = idfa;
    json["bundle_id"] = bundle_id;
    json["session_id"] = session_id;
    json["os"] = os;
    json["build"] = build;
    json["metrics"] = nlohmann::ordered_json::array();
    for (const Metrics& metric : metrics)
        json["metrics"].push_back(nlohmann::ordered_json{{"evt", metric.evt}, {"value", metric.value}, {"ts", metric.ts}});
    // ASCII only: characters beyond it as \u escapes, so the signature, which counts each such
    // character as '?', covers every byte sent, and the text means the same to every reader.
    // Invalid UTF-8 in a field is written as U+FFFD rather than refused: the event still goes.
    return json.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

namespace {
// Leaves `out` untouched when the key is missing or its value is not a string.
bool Text(const nlohmann::json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::optional<OrvaneTracking> OrvaneTracking::FromJson(std::string_view text) {
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    OrvaneTracking body;
    if (!Text(json, "idfa", body.idfa) || !Text(json, "bundle_id", body.bundle_id) ||
        !Text(json, "session_id", body.session_id) || !Text(json, "os", body.os) || !Text(json, "build", body.build))
        return std::nullopt;
    const auto metrics = json.find("metrics");
    if (metrics == json.end() || !metrics->is_array()) return std::nullopt;
    for (const nlohmann::json& item : *metrics) {
        if (!item.is_object()) return std::nullopt;
        Metrics metric;
        if (!Text(item, "evt", metric.evt) || !Text(item, "value", metric.value) || !Text(item, "ts", metric.ts))
            return std::nullopt;
        body.metrics.push_back(std::move(metric));
    }
    return body;
}

}  // namespace pw

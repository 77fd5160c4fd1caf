// The body of one tracking request: who is playing (advertising id, app, session, system,
// build) and one metric (event name, value, time). Written as compact JSON with the fields in
// this order, texts quoted, characters outside ASCII as JSON \u escapes (so the text is ASCII);
// the signature is taken over exactly that text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct Metrics {
    std::string evt;
    std::string value;
    std::string ts;  // Unix seconds, decimal

    bool operator==(const Metrics&) const = default;
};

struct OrvaneTracking {
    std::string idfa;
    std::string bundle_id;
    std::string session_id;
    std::string os;
    std::string build;
    std::vector<Metrics> metrics;

    bool operator==(const OrvaneTracking&) const = default;

    std::string ToJson() const;
    // The body read back; nothing for a text that is not such a body (not JSON, a missing or
    // non-text field, metrics not a list of metrics).
    static std::optional<OrvaneTracking> FromJson(std::string_view text);
};

}  // namespace pw

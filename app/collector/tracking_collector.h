// The receiving end of the tracking endpoint, for development and tests: it checks each
// request's key id and signature against the exact body with its own copy of the shared secret
// and refuses a bad one. The game sends its bodies in ASCII (characters beyond it as JSON \u
// escapes), so the signature covers every byte sent; a body with a byte outside ASCII is one
// the signature does not cover ('?' stands for any such character when signing), and it is
// refused rather than stored under a signature that would also fit another text.
//
// TrackingCollector is the check alone (no I/O; fuzzed). CollectorServer (collector_server.h)
// serves it over HTTP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/attribution/orvane_tracking.h"

namespace pw::collector {

struct CollectorVerdict {
    // 200 accepted, 400 not a tracking body, 401 bad key or signature, 403 foreign page, 404,
    // 405, 413; 500 accepted but not stored (set by the server).
    int status = 0;
    std::string reason;                  // a short text for the response and the log (never the secret)
    std::optional<OrvaneTracking> body;  // when accepted: the body as read, for a reader's checks
};

class TrackingCollector {
public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    explicit TrackingCollector(std::string secret);

    // An accepted body is stored as the very bytes given here.
    CollectorVerdict Check(std::string_view method, std::string_view path, std::string_view authorization,
                           std::string_view body) const;

    // "hmac <key id> <signature>" split in two; nothing for any other shape.
    struct Authorization {
        std::string keyId;
        std::string signature;
    };
    static std::optional<Authorization> ParseAuthorization(std::string_view header);

private:
    std::string secret_;
    std::string keyId_;
};

}  // namespace pw::collector

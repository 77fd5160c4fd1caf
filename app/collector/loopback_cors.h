// Cross-origin access to the development collector for pages served on this machine. A page
// posts its tracking requests to the collector's own port, another origin than its own, with
// an Authorization header, so the browser first asks the collector (an OPTIONS "preflight")
// whether that origin may POST with those headers, and afterwards lets the page read an answer
// only if it names the origin. Only plain-http pages on loopback (http://127.0.0.1[:port],
// http://localhost[:port]) are let in, only for POST, and only with the headers tracking sends.
#pragma once

#include <string_view>

#include "engine/net/http_request.h"

namespace pw::collector {

struct CorsAnswer {
    int status = 0;        // 204 allowed, 403 refused
    HttpHeaders headers;   // the Access-Control-* headers of an allowed answer, none otherwise
};

class LoopbackCors {
public:
    LoopbackCors() = delete;

    static bool AllowedOrigin(std::string_view origin);

    // The answer to a preflight from `origin` asking for `requestMethod` with the (comma-separated)
    // `requestHeaders`.
    static CorsAnswer Preflight(std::string_view origin, std::string_view requestMethod, std::string_view requestHeaders);

    // The headers that let an allowed origin read an ordinary answer (none for another origin).
    static HttpHeaders AnswerHeaders(std::string_view origin);
};

}  // namespace pw::collector

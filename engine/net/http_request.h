// One HTTP exchange as the engine's client sees it: what to send and what came back.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pw {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // http:// or https:// only
    HttpHeaders headers;         // sent in this order
    std::string body;            // POST only
    // The connect timeout bounds the TCP and TLS set-up, the total timeout the whole exchange.
    // Both are always set: the network library's defaults (300 s, none) would let a silent
    // server keep a request open for ever.
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 30.0;
    int maxRedirects = 5;  // 0: a redirect answer is returned as it is, not followed
};

struct HttpResponse {
    // Empty when an answer arrived (whatever its status); otherwise why none did ("timed out",
    // "could not connect", "too many redirects", ...). status is 0 then.
    std::string error;
    long status = 0;
    std::string body;
    HttpHeaders headers;  // of the last answer after redirects, names as the server sent them
    std::string finalUrl;

    bool ok() const { return error.empty(); }
    // The value of the first header of that name (case-insensitive); "" when absent.
    std::string Header(const std::string& name) const;
};

}  // namespace pw

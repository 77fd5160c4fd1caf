// One HTTP exchange as the engine's client sees it: what to send and what came back.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pw {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The longest a request may be given to finish; a timeout setting beyond it is refused where it
// is read, and the client holds any longer one to it (a count of milliseconds of 1e30 seconds
// does not fit the network library's long).
inline constexpr double kMaxRequestTimeoutSeconds = 600.0;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    // https anywhere, plain http only to this machine (IsAllowedRequestUrl, engine/net/url.h);
    // any other address is refused without a connection, and so is every redirect hop to one.
    std::string url;
    HttpHeaders headers;         // sent in this order
    std::string body;            // POST only
    // The connect timeout bounds the TCP and TLS set-up, the total timeout the whole exchange.
    // Both are always set: the network library's defaults (300 s, none) would let a silent
    // server keep a request open for ever.
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 30.0;
    // 0: a redirect is not followed, and its answer is the failure "redirect not followed" (in a
    // page the browser hides a redirect answer's status, headers and target, so natively too the
    // caller learns only that much, with the status in the detail). In a page the browser
    // follows up to its own bound (20) for any other value, and only the final address can be
    // held to the rule (http_client_web.cpp).
    int maxRedirects = 5;
    // An answer body longer than this (after decompression) is refused, not held: set it to
    // what the request expects, so a hostile server cannot make the game hold megabytes.
    std::size_t maxAnswerBytes = 1u << 20;
    // False for a request whose answer changes nothing in the game (its completion at most
    // logs): a lockstep frame then never waits for it, and its completion runs in whichever
    // frame its answer has arrived by, as in live delivery.
    bool gameReadsAnswer = true;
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

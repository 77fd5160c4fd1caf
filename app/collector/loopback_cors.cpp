#include "app/collector/loopback_cors.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/ascii.h"

namespace pw::collector {

namespace {

// What a tracking request carries beyond what a browser allows any page (OVAPIManager).
constexpr std::array<std::string_view, 2> kAllowedHeaders = {"content-type", "authorization"};
constexpr std::string_view kAllowedHeadersText = "Content-Type, Authorization";
// A browser may keep a yes this long before asking again.
constexpr std::string_view kMaxAgeSeconds = "600";

// ":<port>" with a port of 1 to 65535 written without leading zeros, or nothing.
bool PortSuffix(std::string_view rest) {
    if (rest.empty()) return true;
    if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6 || rest[1] == '0') return false;
    int port = 0;
    for (char c : rest.substr(1)) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port <= 65535;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool AllowedHeader(std::string_view name) {
    const std::string lower = AsciiLower(name);
    return std::find(kAllowedHeaders.begin(), kAllowedHeaders.end(), lower) != kAllowedHeaders.end();
}

}  // namespace

// Browsers send an origin in its serialised form (lower-case scheme and host, no path), so
// anything else is not a loopback page's.
bool LoopbackCors::AllowedOrigin(std::string_view origin) {
    for (std::string_view host : {std::string_view("http://127.0.0.1"), std::string_view("http://localhost")}) {
        if (origin.substr(0, host.size()) == host && PortSuffix(origin.substr(host.size()))) return true;
    }
    return false;
}

CorsAnswer LoopbackCors::Preflight(std::string_view origin, std::string_view requestMethod, std::string_view requestHeaders) {
    if (!AllowedOrigin(origin) || requestMethod != "POST") return {403, {}};
    while (!requestHeaders.empty()) {
        const size_t comma = requestHeaders.find(',');
        const std::string_view name = Trimmed(requestHeaders.substr(0, comma));
        if (!name.empty() && !AllowedHeader(name)) return {403, {}};
        requestHeaders = comma == std::string_view::npos ? std::string_view{} : requestHeaders.substr(comma + 1);
    }
    HttpHeaders headers = AnswerHeaders(origin);
    headers.emplace_back("Access-Control-Allow-Methods", "POST");
    headers.emplace_back("Access-Control-Allow-Headers", std::string(kAllowedHeadersText));
    headers.emplace_back("Access-Control-Max-Age", std::string(kMaxAgeSeconds));
    return {204, std::move(headers)};
}

HttpHeaders LoopbackCors::AnswerHeaders(std::string_view origin) {
    // Vary: the answer depends on the origin, so no cache may hand one origin's to another.
    if (!AllowedOrigin(origin)) return {{"Vary", "Origin"}};
    return {{"Access-Control-Allow-Origin", std::string(origin)}, {"Vary", "Origin"}};
}

}  // namespace pw::collector

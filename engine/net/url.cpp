/*
 * Decides whether a request may go to an address: ParseHttpUrl splits the URL, https passes with
 * any host, and plain http passes only if the host is loopback.
 */
#include "engine/net/url.h"

#include <cctype>

#include "engine/base/ascii.h"

namespace pw {

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = AsciiLower(host);
    if (lower == "localhost" || lower == "[::1]" || lower == "::1") return true;
    // 127.0.0.0/8, four decimal parts of at most three digits, each below 256.
    if (lower.rfind("127.", 0) != 0) return false;
    int parts = 0, digits = 0, value = 0;
    for (const char c : lower + ".") {
        if (c == '.') {
            if (digits == 0 || value > 255) return false;
            ++parts;
            digits = value = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3) {
            value = value * 10 + (c - '0');
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4;
}

bool IsAllowedRequestUrl(std::string_view url) {
    const auto parts = ParseHttpUrl(url);
    if (!parts || parts->host.empty()) return false;
    return parts->scheme == "https" || IsLoopbackHost(parts->host);
}

}  // namespace pw

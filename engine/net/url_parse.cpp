// ParseHttpUrl natively: libcurl's URL interface, the parser its transfers use.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <memory>

#include "engine/base/ascii.h"
#include "engine/net/url.h"

namespace pw {

namespace {
struct UrlHandleFree {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// A part the URL lacks makes curl_url_get fail, so it comes back as an empty string, the same as a
// failed read.
std::string Part(CURLU* handle, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
}
}  // namespace

std::optional<UrlParts> ParseHttpUrl(std::string_view url) {
    const std::string text(url);
    // c_str() is read only up to the first NUL, so libcurl would judge a shorter text than the
    // caller holds.
    if (text.find('\0') != std::string::npos) return std::nullopt;
    const std::unique_ptr<CURLU, UrlHandleFree> handle(curl_url());
    // With flags 0 a text without a scheme, such as "example.org/a", is refused rather than given
    // a guessed one.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    UrlParts parts;
    parts.scheme = AsciiLower(Part(handle.get(), CURLUPART_SCHEME));
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    parts.user = Part(handle.get(), CURLUPART_USER);
    parts.password = Part(handle.get(), CURLUPART_PASSWORD);
    parts.host = AsciiLower(Part(handle.get(), CURLUPART_HOST));
    parts.port = Part(handle.get(), CURLUPART_PORT);
    parts.path = Part(handle.get(), CURLUPART_PATH);
    parts.query = Part(handle.get(), CURLUPART_QUERY);
    parts.fragment = Part(handle.get(), CURLUPART_FRAGMENT);
    if (parts.host.empty()) return std::nullopt;
    return parts;
}

}  // namespace pw

#endif  // __EMSCRIPTEN__

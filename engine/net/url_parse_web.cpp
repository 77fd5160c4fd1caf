// ParseHttpUrl in a page: the browser's URL class, the parser its fetches use. The parts come
// back as one text, each part followed by a NUL (a URL the class accepts holds none).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "engine/net/url.h"

namespace pw {

namespace {
// clang-format off
EM_JS(char*, pw_parse_url, (const char* text), {
    var url;
    try { url = new URL(UTF8ToString(text)); } catch (e) { return 0; }
    var nul = String.fromCharCode(0);
    var parts = [url.protocol.slice(0, -1), url.username, url.password, url.hostname, url.port, url.pathname,
                 url.search.replace(/^[?]/, ""), url.hash.replace(/^#/, "")];
    var joined = parts.map(function(v) { return v + nul; }).join("");
    var n = lengthBytesUTF8(joined) + 1;
    var p = _malloc(n);
    stringToUTF8(joined, p, n);
    return p;
});
// clang-format on
}  // namespace

std::optional<UrlParts> ParseHttpUrl(std::string_view url) {
    const std::string text(url);
    if (text.find('\0') != std::string::npos) return std::nullopt;
    char* joined = pw_parse_url(text.c_str());
    if (!joined) return std::nullopt;
    std::vector<std::string> fields;
    for (const char* p = joined; fields.size() < 8; p += fields.back().size() + 1) fields.emplace_back(p);
    std::free(joined);
    UrlParts parts{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};
    if ((parts.scheme != "http" && parts.scheme != "https") || parts.host.empty()) return std::nullopt;
    return parts;
}

}  // namespace pw

#endif  // __EMSCRIPTEN__

// URLs as the network library reads them. A rule about where a request may go ("plain http
// only to this machine") must be applied to the host the request will really reach, and a
// hand-written split gets that wrong for text such as "http://localhost:x@192.0.2.2/" (the
// host is 192.0.2.2; "localhost:x" is a user name and password). So every URL is parsed by
// the transport's own parser: libcurl's URL interface natively, the browser's URL class in a
// page. Hosts come back normalised (lower-case names, IPv4 in dotted decimal, IPv6 in brackets).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pw {

struct UrlParts {
    std::string scheme;  // "http", "https", lower case
    std::string user, password;
    std::string host;    // "example.org", "127.0.0.1", "[::1]"
    std::string port;    // "" when none is written
    std::string path;    // "/" at least
    std::string query, fragment;  // without '?' and '#'
};

// The parts of an absolute http or https URL; nothing for any other text or scheme.
std::optional<UrlParts> ParseHttpUrl(std::string_view url);

// "localhost", an address in 127.0.0.0/8 (dotted decimal) or the IPv6 loopback ("::1",
// bracketed or not). Names that merely resolve to loopback do not count.
bool IsLoopbackHost(std::string_view host);

// Where a request may go: https anywhere, plain http only to a loopback host. Checked for the
// first address of every request and again for each address a redirect leads to.
bool IsAllowedRequestUrl(std::string_view url);

}  // namespace pw

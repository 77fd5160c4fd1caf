// Which browser pages may post to the collector: only plain-http pages on loopback, only POST,
// only with the headers tracking sends; and the collector serving those answers (a preflight is
// answered and never counted, a foreign page's POST is refused even with a right signature).
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "app/collector/loopback_cors.h"
#include "app/collector/collector_server.h"

namespace pw {
namespace {

using collector::LoopbackCors;

// The server below is built with this key and the posts are signed with it; were the two to
// differ, posts from loopback pages would be refused instead of stored.
constexpr const char* kSecret = "Qm2tM9gW0fHv1cTy";

// Compares names exactly, case included, and returns the first match. A header that is absent and
// one with an empty value both come back as "", so a check against "" cannot tell them apart.
std::string HeaderOf(const HttpHeaders& headers, const std::string& name) {
    for (const auto& [n, v] : headers)
        if (n == name) return v;
    return "";
}

TEST(LoopbackCors, OnlyLoopbackPagesOverPlainHttp) {
    struct Case {
        const char* origin;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8517", true},      {"http://localhost:8517", true},   {"http://127.0.0.1", true},
        {"http://localhost", true},           {"http://127.0.0.1:65535", true},  {"http://127.0.0.1:1", true},
        {"http://127.0.0.1:65536", false},    {"http://127.0.0.1:0", false},     {"http://127.0.0.1:08517", false},
        {"http://127.0.0.1:", false},         {"http://127.0.0.1:85x7", false},  {"http://127.0.0.1.example.com", false},
        {"http://localhost.example.com", false}, {"http://127.0.0.1@example.com", false}, {"http://example.com", false},
        {"https://127.0.0.1:8517", false},    {"http://127.0.0.1:8517/", false}, {"http://127.0.0.2:8517", false},
        {"http://LOCALHOST:8517", false},     {"null", false},                   {"", false},
        {"file://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LoopbackCors::AllowedOrigin(c.origin), c.allowed) << c.origin;
}

TEST(LoopbackCors, PreflightAllowsOnlyThePostTrackingSends) {
    struct Case {
        const char* name;
        const char* origin;
        const char* method;
        const char* headers;
        int status;
    };
    // The requested header list is read name by name, ignoring case and the spaces around commas.
    // An empty list passes, but one unknown name refuses the whole request: "x-debug" turns the
    // first case's 204 into a 403.
    const std::vector<Case> cases = {
        {"what the page asks", "http://127.0.0.1:8517", "POST", "authorization,content-type", 204},
        {"spaces and case", "http://localhost:9000", "POST", " Content-Type , AUTHORIZATION ", 204},
        {"no extra headers", "http://127.0.0.1:8517", "POST", "", 204},
        {"another header", "http://127.0.0.1:8517", "POST", "authorization,content-type,x-debug", 403},
        {"cookie", "http://127.0.0.1:8517", "POST", "cookie", 403},
        {"PUT", "http://127.0.0.1:8517", "PUT", "content-type", 403},
        {"GET", "http://127.0.0.1:8517", "GET", "", 403},
        {"no method", "http://127.0.0.1:8517", "", "", 403},
        {"foreign page", "http://example.com", "POST", "authorization,content-type", 403},
        {"no origin", "", "POST", "authorization,content-type", 403},
    };
    for (const Case& c : cases) {
        const auto answer = LoopbackCors::Preflight(c.origin, c.method, c.headers);
        EXPECT_EQ(answer.status, c.status) << c.name;
        if (c.status == 204) {
            // The answer names the asking origin itself, while the methods and headers are fixed
            // text: a page that asked for no extra headers is told the same two as one that asked
            // for both.
            EXPECT_EQ(HeaderOf(answer.headers, "Access-Control-Allow-Origin"), c.origin) << c.name;
            EXPECT_EQ(HeaderOf(answer.headers, "Access-Control-Allow-Methods"), "POST") << c.name;
            EXPECT_EQ(HeaderOf(answer.headers, "Access-Control-Allow-Headers"), "Content-Type, Authorization") << c.name;
        } else {
            // A refusal carries no headers at all, so the browser finds nothing in it to take as
            // permission.
            EXPECT_TRUE(answer.headers.empty()) << c.name;
        }
    }
    EXPECT_EQ(HeaderOf(LoopbackCors::AnswerHeaders("http://example.com"), "Access-Control-Allow-Origin"), "");
}

TEST(LoopbackCors, TheCollectorAnswersBrowsersAndRefusesForeignPages) {
    // A failed ASSERT leaves the test before the removal at its end, so a file left by such a run
    // is cleared before the server opens it.
    const auto out = std::filesystem::temp_directory_path() / "pw-collector-cors.jsonl";
    std::filesystem::remove(out);
    collector::CollectorServer server(kSecret, out);
    // Port 0 lets the system choose a free port, so the client can be made only after Start, when
    // port() knows it.
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    httplib::Client client("127.0.0.1", server.port());
    // The result is empty when no answer came at all, hence the ASSERT_TRUE on each one before its
    // status is read.
    const auto preflight = [&](const std::string& origin, const std::string& path = "/v1/tracking") {
        httplib::Request request;
        request.method = "OPTIONS";
        request.path = path;
        request.headers = {{"Origin", origin}, {"Access-Control-Request-Method", "POST"},
                           {"Access-Control-Request-Headers", "authorization,content-type"}};
        return client.send(request);
    };
    const auto allowed = preflight("http://127.0.0.1:8517");
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->status, 204);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8517");
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Headers"), "Content-Type, Authorization");
    const auto foreign = preflight("http://example.com");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
    EXPECT_FALSE(foreign->has_header("Access-Control-Allow-Origin"));
    // An allowed origin does not open other paths: the preflight is held to the tracking path as
    // well.
    const auto elsewhere = preflight("http://127.0.0.1:8517", "/v2/other");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);

    // One body and one signature serve the posts below. The signature covers the body and not the
    // origin, so a different status can only come from the origin or the authorization passed in.
    const std::string body =
        OrvaneTracking{"idfa", "com.popworks.game", "1", "Web", "1.0", {Metrics{"ga_user", "1766550000", "1766550000"}}}.ToJson();
    const std::string authorization = "hmac " + OVAPIHelpers::KeyId(kSecret) + " " + OVAPIHelpers::CreateToken(kSecret, body);
    const auto post = [&](const std::string& origin, const std::string& auth) {
        httplib::Headers headers{{"Authorization", auth}};
        // An empty origin means the header is left out, not sent blank; AllowedOrigin("") is
        // false, so the two are different cases.
        if (!origin.empty()) headers.emplace("Origin", origin);
        return client.Post("/v1/tracking", headers, body, "application/json");
    };
    // The page reads both its yes and its no: each answer names its origin.
    const auto fromPage = post("http://localhost:8517", authorization);
    ASSERT_TRUE(fromPage);
    EXPECT_EQ(fromPage->status, 200);
    EXPECT_EQ(fromPage->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8517");
    // The key id is right and only the signature is wrong, so this 401 comes from the signature
    // check and not from the origin.
    const auto refused = post("http://localhost:8517", "hmac " + OVAPIHelpers::KeyId(kSecret) + " wrong");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8517");
    // Signed right, but from a page elsewhere: refused, and nothing kept.
    const auto fromForeignPage = post("http://example.com", authorization);
    ASSERT_TRUE(fromForeignPage);
    EXPECT_EQ(fromForeignPage->status, 403);
    EXPECT_FALSE(fromForeignPage->has_header("Access-Control-Allow-Origin"));
    // The game itself sends no Origin.
    const auto fromGame = post("", authorization);
    ASSERT_TRUE(fromGame);
    EXPECT_EQ(fromGame->status, 200);

    server.Stop();
    // Two accepted: the loopback page's post and the one without an Origin, though their bodies
    // are identical. Two refused: the wrong signature (401) and the foreign page (403). The three
    // preflights, answered 204, 403 and 404, add to neither count.
    EXPECT_EQ(server.accepted(), 2);
    EXPECT_EQ(server.refused(), 2);  // the preflights are not events
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace pw

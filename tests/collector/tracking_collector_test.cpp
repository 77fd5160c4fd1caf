// The tracking collector's check: which requests it accepts (the right key id and signature
// over the exact body, characters outside ASCII sent as \u escapes) and which it refuses, with
// what status: among them a body with raw bytes outside ASCII, which its signature (taken with
// '?' for each such character) does not cover. The server is in collector_server_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/collector/tracking_collector.h"
#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"

namespace pw {
namespace {

using collector::TrackingCollector;

constexpr const char* kSecret = "Qm7vT2kX9pLw4rZc";

std::string BodyText(const std::string& evt, const std::string& value = "v") {
    return OrvaneTracking{"idfa", "com.popworks.game", "1", "Linux", "1.0", {Metrics{evt, value, "1766550000"}}}.ToJson();
}
std::string Auth(const std::string& secret, const std::string& body) {
    return "hmac " + OVAPIHelpers::KeyId(secret) + " " + OVAPIHelpers::CreateToken(secret, body);
}

TEST(TrackingCollector, AcceptsOnlyTheRightSignatureOverTheExactBody) {
    const TrackingCollector collector(kSecret);
    const std::string body = BodyText("Complete", "Level 3120");
    const std::string unicode = BodyText("caf\xC3\xA9", "\xF0\x9F\x8D\xBF");  // sent as \u escapes
    // A whole tracking body in raw UTF-8, as it was once sent; its signature (with '?' for the
    // character) fits "caf\xC3\xBC", another word, just as well.
    std::string rawCafe = BodyText("cafe"), rawForged = rawCafe;
    rawCafe.replace(rawCafe.find("cafe"), 4, "caf\xC3\xA9");
    rawForged.replace(rawForged.find("cafe"), 4, "caf\xC3\xBC");
    std::string changed = body;
    changed[changed.size() - 3] = '9';
    const std::string good = Auth(kSecret, body);
    const std::string keyOnly = "hmac " + OVAPIHelpers::KeyId(kSecret);
    struct Case {
        const char* name;
        std::string method, path, authorization, body;
        int status;
    };
    const std::vector<Case> cases = {
        {"right", "POST", "/v1/tracking", good, body, 200},
        {"characters beyond ASCII as \\u escapes", "POST", "/v1/tracking", Auth(kSecret, unicode), unicode, 200},
        {"raw UTF-8, signed", "POST", "/v1/tracking", Auth(kSecret, rawCafe), rawCafe, 400},
        {"raw UTF-8 re-sent as another word", "POST", "/v1/tracking", Auth(kSecret, rawCafe), rawForged, 400},
        {"signed body over two lines", "POST", "/v1/tracking", Auth(kSecret, body.substr(0, 9) + "\n" + body.substr(9)),
         body.substr(0, 9) + "\n" + body.substr(9), 400},
        {"one character changed", "POST", "/v1/tracking", good, changed, 401},
        {"other secret", "POST", "/v1/tracking", Auth("wrongwrongwrong!", body), body, 401},
        {"right key id, other signature", "POST", "/v1/tracking",
         keyOnly + " " + OVAPIHelpers::CreateToken("wrongwrongwrong!", body), body, 401},
        {"no authorization", "POST", "/v1/tracking", "", body, 401},
        {"other scheme", "POST", "/v1/tracking", "Bearer " + good.substr(5), body, 401},
        {"key id alone", "POST", "/v1/tracking", keyOnly, body, 401},
        {"extra part", "POST", "/v1/tracking", good + " x", body, 401},
        {"signed, not a tracking body", "POST", "/v1/tracking", Auth(kSecret, "[1,2]"), "[1,2]", 400},
        {"signed, invalid JSON", "POST", "/v1/tracking", Auth(kSecret, "{\"a\":"), "{\"a\":", 400},
        {"other path", "POST", "/v2/tracking", good, body, 404},
        {"GET", "GET", "/v1/tracking", good, body, 405},
        {"too large", "POST", "/v1/tracking", good, std::string(TrackingCollector::kMaxBodyBytes + 1, 'x'), 413},
    };
    for (const Case& c : cases) {
        const auto verdict = collector.Check(c.method, c.path, c.authorization, c.body);
        EXPECT_EQ(verdict.status, c.status) << c.name << ": " << verdict.reason;
        EXPECT_EQ(verdict.body.has_value(), c.status == 200) << c.name;
        EXPECT_EQ(verdict.reason.find(kSecret), std::string::npos);
    }
}

}  // namespace
}  // namespace pw

// Signing of tracking requests: the HMAC and digest against published vectors, the 43-character
// token over exactly the posted text, the key id, characters outside ASCII signed as '?', the
// body's field order and its reading back, and which tracking addresses are accepted.
#include <gtest/gtest.h>

#include <string>

#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/attribution/ov_api_settings.h"

namespace pw {
namespace {

// Everything but the event and its value is fixed, the timestamp included, so equal arguments give
// identical text and therefore identical tokens.
OrvaneTracking Body(const std::string& evt, const std::string& value) {
    return OrvaneTracking{"idfa-1", "com.popworks.game", "7", "Linux", "1.0.0", {Metrics{evt, value, "1766550000"}}};
}

TEST(TrackingSignature, PrimitivesMatchPublishedVectors) {
    // RFC 4231, test case 2.
    EXPECT_EQ(OVAPIHelpers::Base64(OVAPIHelpers::HmacSha256("Jefe", "what do ya want for nothing?")),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // RFC 1321.
    EXPECT_EQ(OVAPIHelpers::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(OVAPIHelpers::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(OVAPIHelpers::Base64(""), "");
    EXPECT_EQ(OVAPIHelpers::Base64("ab"), "YWI=");
}

TEST(TrackingSignature, TokenCoversExactlyThePostedText) {
    const std::string secret = "0123456789abcdef";
    const std::string json = Body("Complete", "3120").ToJson();
    const std::string token = OVAPIHelpers::CreateToken(secret, json);
    EXPECT_EQ(token.size(), 43u);
    EXPECT_EQ(token, OVAPIHelpers::Base64(OVAPIHelpers::HmacSha256(secret, json)).substr(0, 43));
    // One character changed anywhere changes it.
    for (size_t at : {size_t{0}, json.size() / 2, json.size() - 1}) {
        std::string changed = json;
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        EXPECT_NE(OVAPIHelpers::CreateToken(secret, changed), token) << at;
    }
    EXPECT_NE(OVAPIHelpers::CreateToken("0123456789abcdeF", json), token);

    // The run's secret is the one the two short forms use.
    OVAPIHelpers::SetSecret(secret);
    EXPECT_EQ(OVAPIHelpers::CreateToken(json), token);
    EXPECT_EQ(OVAPIHelpers::GetBitString(), OVAPIHelpers::Md5Hex(secret));
    EXPECT_EQ(OVAPIHelpers::GetBitString().size(), 32u);
    OVAPIHelpers::SetSecret("");
    EXPECT_EQ(OVAPIHelpers::GetBitString(), "d41d8cd98f00b204e9800998ecf8427e") << "a missing secret counts as empty";
}

TEST(TrackingSignature, CharactersOutsideAsciiAreSignedAsOneQuestionMarkEach) {
    struct Case {
        const char* text;
        const char* signedAs;
    };
    // A well-formed sequence becomes one '?' whatever its length, so the four-byte character gives
    // "?!". Malformed input gives one '?' per byte: two for the cut sequence, two for the overlong
    // C0 AF and three for the encoded surrogate. The "5" is a separate literal because the hex
    // escape before it would otherwise take it in as another digit.
    for (const Case c : {Case{"plain", "plain"}, Case{"caf\xC3\xA9", "caf?"}, Case{"\xE2\x82\xAC" "5", "?5"},
                         Case{"\xF0\x9F\x8D\xBF!", "?!"}, Case{"bad\xFF", "bad?"}, Case{"cut\xE2\x82", "cut??"},
                         Case{"\xC0\xAF", "??"}, Case{"\xED\xA0\x80", "???"}}) {
        EXPECT_EQ(OVAPIHelpers::AsciiForSigning(c.text), c.signedAs) << c.text;
    }
    // Computed outside this code: HMAC-SHA256 keyed "k" over {"evt":"caf?"}.
    EXPECT_EQ(OVAPIHelpers::CreateToken("k", "{\"evt\":\"caf\xC3\xA9\"}"), "d8rVLVE5fekB5qV2Nwd+KBc5dREcuWyr9Dk20vbGNY4");
}

TEST(TrackingBody, FieldsInOrderAndReadBack) {
    const OrvaneTracking body = Body("Complete", "Level 3120");
    EXPECT_EQ(body.ToJson(),
              "{\"idfa\":\"idfa-1\",\"bundle_id\":\"com.popworks.game\",\"session_id\":\"7\",\"os\":\"Linux\","
              "\"build\":\"1.0.0\",\"metrics\":[{\"evt\":\"Complete\",\"value\":\"Level 3120\",\"ts\":\"1766550000\"}]}");
    EXPECT_EQ(OrvaneTracking::FromJson(body.ToJson()), body);
    // Characters outside ASCII go as \u escapes (a pair beyond U+FFFF), so every byte sent is
    // ASCII and signed as it stands; the text reads back to the same characters.
    const OrvaneTracking unicode = Body("caf\xC3\xA9", "\xF0\x9F\x8D\xBF");
    const std::string json = unicode.ToJson();
    EXPECT_NE(json.find(R"("evt":"caf\u00e9")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("value":"\ud83c\udf7f")"), std::string::npos) << json;
    EXPECT_EQ(OVAPIHelpers::AsciiForSigning(json), json);
    EXPECT_EQ(OrvaneTracking::FromJson(json), unicode);
    for (const char* bad : {"", "[]", "{", "{\"idfa\":1}", "{\"idfa\":\"a\",\"bundle_id\":\"b\",\"session_id\":\"c\","
                                                            "\"os\":\"d\",\"build\":\"e\",\"metrics\":[1]}"})
        EXPECT_FALSE(OrvaneTracking::FromJson(bad).has_value()) << bad;
}

TEST(TrackingSettings, PlainHttpOnlyToLoopback) {
    struct Case {
        const char* host;
        const char* url;
    };
    for (const Case c : {Case{"https://track.example.org", "https://track.example.org/v1/tracking"},
                         Case{"https://track.example.org/", "https://track.example.org/v1/tracking"},
                         Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/tracking"},
                         Case{"http://localhost:9", "http://localhost:9/v1/tracking"},
                         Case{"http://[::1]:9", "http://[::1]:9/v1/tracking"}, Case{"http://track.example.org", ""},
                         Case{"http://127.0.0.1.example.org", ""}, Case{"ftp://127.0.0.1", ""}, Case{"", ""},
                         Case{"https://", ""}, Case{"https://h?x=1", ""},
                         // The host is what the URL really names: "localhost:x" here is a user and
                         // password, and the post would go in clear text to 192.0.2.2.
                         Case{"http://localhost:x@192.0.2.2:9", ""}, Case{"http://127.0.0.1:80@192.0.2.2", ""},
                         Case{"https://user:pw@track.example.org", ""}, Case{"http://127.1:9", "http://127.0.0.1:9/v1/tracking"},
                         Case{"https://track.example.org/path", ""}}) {
        OVAPISettings settings;
        settings.trackingHost = c.host;
        EXPECT_EQ(settings.TrackingUrl(), c.url) << c.host;
    }
    OVAPISettings settings;
    settings.secret = "0123456789abcdef";
    EXPECT_EQ(settings.ToJson().dump().find("0123456789abcdef"), std::string::npos) << "the secret is never shown";
}

}  // namespace
}  // namespace pw

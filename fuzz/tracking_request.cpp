// Fuzz target: the tracking collector's request check. The input's first line is the
// Authorization header, the rest the body; when the first byte is odd the body is also tried
// with a correct signature, so the body reader is reached and not only the refusal. Any input
// must get a status, never crash. An accepted body must be one the signature covers byte for
// byte (ASCII, so no two texts share it) under the collector's key id and secret, and must read
// back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/collector/tracking_collector.h"
#include "sdk/attribution/ov_api_helpers.h"

namespace {
constexpr const char* kSecret = "Qm7vT2kX9pLw4rZc";

void CheckOne(const pw::collector::TrackingCollector& collector, std::string_view authorization, std::string_view body) {
    const auto verdict = collector.Check("POST", "/v1/tracking", authorization, body);
    if (verdict.status == 0 || verdict.reason.empty()) std::abort();
    if (verdict.status != 200) return;
    if (!verdict.body) std::abort();
    // The signature accepted is the one over these very bytes, and over no other text.
    const auto auth = pw::collector::TrackingCollector::ParseAuthorization(authorization);
    if (!auth || auth->keyId != pw::OVAPIHelpers::KeyId(kSecret)) std::abort();
    if (pw::OVAPIHelpers::AsciiForSigning(body) != body) std::abort();
    if (auth->signature != pw::OVAPIHelpers::CreateToken(kSecret, body)) std::abort();
    const auto again = pw::OrvaneTracking::FromJson(verdict.body->ToJson());
    if (!again || !(*again == *verdict.body)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pw::collector::TrackingCollector collector(kSecret);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t newline = bytes.find('\n');
    const std::string_view authorization = newline == std::string_view::npos ? bytes : bytes.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? std::string_view{} : bytes.substr(newline + 1);
    CheckOne(collector, authorization, body);
    if (size > 0 && (data[0] & 1)) {
        const std::string signedHeader =
            "hmac " + pw::OVAPIHelpers::KeyId(kSecret) + " " + pw::OVAPIHelpers::CreateToken(kSecret, body);
        CheckOne(collector, signedHeader, body);
    }
    return 0;
}

#include "app/collector/tracking_collector.h"

#include <algorithm>
#include <utility>

#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/attribution/ov_api_settings.h"

namespace pw::collector {

TrackingCollector::TrackingCollector(std::string secret)
    : secret_(std::move(secret)), keyId_(OVAPIHelpers::KeyId(secret_)) {}

std::optional<TrackingCollector::Authorization> TrackingCollector::ParseAuthorization(std::string_view header) {
    constexpr std::string_view kScheme = "hmac ";
    if (header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    header.remove_prefix(kScheme.size());
    const size_t space = header.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    Authorization auth{std::string(header.substr(0, space)), std::string(header.substr(space + 1))};
    if (auth.signature.empty() || auth.signature.find(' ') != std::string::npos) return std::nullopt;
    return auth;
}

CollectorVerdict TrackingCollector::Check(std::string_view method, std::string_view path, std::string_view authorization,
                                          std::string_view body) const {
    if (path != OVAPISettings::kTrackingPath) return {404, "no such endpoint", std::nullopt};
    if (method != "POST") return {405, "POST only", std::nullopt};
    if (body.size() > kMaxBodyBytes) return {413, "body too large", std::nullopt};
    const auto auth = ParseAuthorization(authorization);
    if (!auth) return {401, "missing or malformed authorization", std::nullopt};
    // Both compared in constant time: a refusal tells nothing about how close a guess was.
    if (!OVAPIHelpers::SameText(auth->keyId, keyId_)) return {401, "unknown key id", std::nullopt};
    // Outside ASCII the signature stands for '?', not for the byte: it does not cover such a body.
    if (std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {400, "bytes outside ASCII (characters beyond it are sent as \\u escapes)", std::nullopt};
    if (!OVAPIHelpers::SameText(auth->signature, OVAPIHelpers::CreateToken(secret_, body)))
        return {401, "bad signature", std::nullopt};
    // The events file holds one body a line: a body spread over lines would read as several.
    if (body.find_first_of("\r\n") != std::string_view::npos) return {400, "body spans lines", std::nullopt};
    auto parsed = OrvaneTracking::FromJson(body);
    if (!parsed || parsed->metrics.size() != 1) return {400, "not a tracking body", std::nullopt};
    return {200, "accepted", std::move(parsed)};
}

}  // namespace pw::collector

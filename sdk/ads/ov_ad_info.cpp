/*
 * Stores the values of one impression and joins them into a single log line. The one step with
 * some work in it is the revenue text, which has two routes chosen by the standard library in use.
 */
#include "sdk/ads/ov_ad_info.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace pw {

namespace {
std::string RevenueText(double revenue) {
    // The shortest text of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so 64 cannot run out.
    char buffer[64];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // The browser build's libc++ has no floating-point to_chars: the fewest digits that read
    // back as the same number, as to_chars gives (its choice of notation may differ at extremes).
    for (int digits = 1; digits <= 17; ++digits) {
        // For 0.0125 this tries "0.01", then "0.013", then "0.0125", which reads back equal and
        // ends the loop. Seventeen digits are enough for any finite double.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, revenue);
        if (std::strtod(buffer, nullptr) == revenue) break;
    }
    // A NaN equals nothing, so it leaves the loop after the last pass with its text still in the
    // buffer.
    return buffer;
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, revenue);
    // to_chars writes no terminating zero, so the end has to come from result.ptr.
    return std::string(buffer, result.ptr);
#endif
}
}  // namespace

OVadInfo::OVadInfo(std::string adUnitIdentifier, std::string adFormat, std::string networkName,
                   std::string networkPlacement, std::string placement, std::string creativeIdentifier,
                   double revenue, std::string revenuePrecision)
    : adUnitIdentifier_(std::move(adUnitIdentifier)),
      adFormat_(std::move(adFormat)),
      networkName_(std::move(networkName)),
      networkPlacement_(std::move(networkPlacement)),
      placement_(std::move(placement)),
      creativeIdentifier_(std::move(creativeIdentifier)),
      revenue_(revenue),
      revenuePrecision_(std::move(revenuePrecision)) {}

std::string OVadInfo::ToString() const {
    return "[AdInfo adUnitIdentifier: " + adUnitIdentifier_ + ", adFormat: " + adFormat_ +
           ", networkName: " + networkName_ + ", networkPlacement: " + networkPlacement_ +
           ", creativeIdentifier: " + creativeIdentifier_ + ", placement: " + placement_ +
           ", revenue: " + RevenueText(revenue_) + ", revenuePrecision: " + revenuePrecision_ + "]";
}

}  // namespace pw

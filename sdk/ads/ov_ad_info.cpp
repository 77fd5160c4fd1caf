#include "sdk/ads/ov_ad_info.h"

#include <charconv>
#include <utility>

namespace pw {

namespace {
std::string RevenueText(double revenue) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, revenue);
    return std::string(buffer, result.ptr);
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

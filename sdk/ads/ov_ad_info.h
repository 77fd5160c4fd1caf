// What an ad module reports with a paid-revenue event: one advert impression's unit, format,
// network, placement, creative and revenue. A plain record, fixed once made.
#pragma once

#include <string>

namespace pw {

class OVadInfo {
public:
    OVadInfo(std::string adUnitIdentifier, std::string adFormat, std::string networkName,
             std::string networkPlacement, std::string placement, std::string creativeIdentifier,
             double revenue, std::string revenuePrecision);

    const std::string& AdUnitIdentifier() const { return adUnitIdentifier_; }
    const std::string& AdFormat() const { return adFormat_; }
    const std::string& NetworkName() const { return networkName_; }
    const std::string& NetworkPlacement() const { return networkPlacement_; }
    const std::string& Placement() const { return placement_; }
    const std::string& CreativeIdentifier() const { return creativeIdentifier_; }
    double Revenue() const { return revenue_; }
    const std::string& RevenuePrecision() const { return revenuePrecision_; }

    // The form written to logs. The creative identifier comes before the placement; the revenue
    // is the shortest decimal text that reads back to the same double ("0.0125", "2", "1e-07").
    std::string ToString() const;

private:
    std::string adUnitIdentifier_;
    std::string adFormat_;
    std::string networkName_;
    std::string networkPlacement_;
    std::string placement_;
    std::string creativeIdentifier_;
    double revenue_;
    std::string revenuePrecision_;
};

}  // namespace pw

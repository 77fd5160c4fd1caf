// The adverts' part of the `popworks sim` report: per placement, the requests the game made,
// the adverts shown and the rewards granted; the gaps between shown interstitials; and the
// impressions the network counted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/ticks.h"
#include "engine/core/runtime.h"
#include "sdk/ads/ov_event.h"

namespace pw {

class SimAdsReport {
public:
    // Listens to the hubs from now on (before the game starts, so no request is missed).
    SimAdsReport();
    ~SimAdsReport();
    SimAdsReport(const SimAdsReport&) = delete;
    SimAdsReport& operator=(const SimAdsReport&) = delete;

    nlohmann::ordered_json Report(const Runtime& runtime) const;

private:
    struct Placement {
        int asked = 0, shown = 0, rewarded = 0;
    };
    std::map<std::string, Placement> interstitials_, rewardeds_;
    std::vector<Ticks> interstitialShows_;
    std::vector<OVSubscription> subscriptions_;
};

}  // namespace pw

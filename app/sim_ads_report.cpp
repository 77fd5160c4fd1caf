#include "app/sim_ads_report.h"

#include <algorithm>

#include "sdk/ads/ov_mediation.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/services/ad_network.h"

namespace pw {

SimAdsReport::SimAdsReport() {
    subscriptions_.push_back(OVMediation::Get().ShowInter.Subscribe(
        [this](const OVAdCallback&, const std::string& placement, const std::string&, int32_t) {
            ++interstitials_[placement].asked;
        }));
    subscriptions_.push_back(OVMediation::Get().ShowRV.Subscribe(
        [this](const OVAdCallback&, const std::string& placement, const std::string&, int32_t) {
            ++rewardeds_[placement].asked;
        }));
    subscriptions_.push_back(OVAnalytics::AdEvent.Subscribe(
        [this](AdAction action, AdType type, const std::string&, const std::string& placement) {
            if (type == AdType::Interstitial && action == AdAction::Show) {
                ++interstitials_[placement].shown;
                interstitialShows_.push_back(Runtime::Current().frameTimeTicks());
            } else if (type == AdType::RewardedVideo && action == AdAction::Show) {
                ++rewardeds_[placement].shown;
            } else if (type == AdType::RewardedVideo && action == AdAction::RewardReceived) {
                ++rewardeds_[placement].rewarded;
            }
        }));
}

SimAdsReport::~SimAdsReport() {
    OVMediation::Get().ShowInter.Unsubscribe(subscriptions_[0]);
    OVMediation::Get().ShowRV.Unsubscribe(subscriptions_[1]);
    OVAnalytics::AdEvent.Unsubscribe(subscriptions_[2]);
}

nlohmann::ordered_json SimAdsReport::Report(const Runtime& runtime) const {
    const auto placements = [](const std::map<std::string, Placement>& kinds) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [name, p] : kinds) out[name] = {{"asked", p.asked}, {"shown", p.shown}, {"rewarded", p.rewarded}};
        return out;
    };
    nlohmann::ordered_json gaps = nlohmann::ordered_json::array();
    for (size_t i = 1; i < interstitialShows_.size(); ++i)
        gaps.push_back(TicksToSeconds(interstitialShows_[i] - interstitialShows_[i - 1]));
    nlohmann::ordered_json report;
    report["interstitials"] = placements(interstitials_);
    report["rewarded"] = placements(rewardeds_);
    report["interstitialGapsSeconds"] = gaps;
    if (const auto* network = runtime.FindObjectOfType<services::AdNetwork>()) {
        report["networkImpressions"] = network->impressions();
        report["networkClicks"] = network->clicks();
        report["networkFillRate"] = network->settings.fillRate;
    }
    return report;
}

}  // namespace pw

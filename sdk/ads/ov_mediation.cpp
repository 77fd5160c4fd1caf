#include "sdk/ads/ov_mediation.h"

namespace pw {

void OVMediation::Initialize() {
    Initialisation.Raise();
    InitializeAds.Raise();
}

void OVMediation::ShowRewarded(const OVAdCallback& RVCallback, const std::string& rewardedPlacementName,
                               const std::string& callbackArgsString, int32_t callbackArgsInt) {
    ShowRV.Raise(RVCallback, rewardedPlacementName, callbackArgsString, callbackArgsInt);
}

void OVMediation::ShowInterstial(const OVAdCallback& InterCallback, const std::string& interstitalPlacementName,
                                 const std::string& callbackArgsString, int32_t callbackArgsInt) {
    ShowInter.Raise(InterCallback, interstitalPlacementName, callbackArgsString, callbackArgsInt);
}

void OVMediation::ShowBanner() { ShowBan.Raise(); }

void OVMediation::HideBanner() { HideBan.Raise(); }

void OVMediation::ResetForTests() {
    for (OVEvent<>* e : {&Initialisation, &InitializeAds, &ShowBan, &HideBan}) e->Clear();
    for (OVShowEvent* e : {&ShowInter, &ShowRV}) e->Clear();
    for (OVRevenueEvent* e : {&OnBannerAdRevenuePaidEvent, &OnInterAdRevenuePaidEvent, &OnRewardedAdRevenuePaidEvent,
                              &OnCrosspromoAdRevenuePaidEvent, &OnMrecAdRevenuePaidEvent, &OnRvInterAdRevenuePaidEvent})
        e->Clear();
}

}  // namespace pw

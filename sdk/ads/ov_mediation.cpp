#include "sdk/ads/ov_mediation.h"

#include <utility>

namespace pw {

// A hub nobody has used has nobody subscribed: a request to it would vanish anyway, so it is
// not made just to be raised.
void OVMediation::Initialize() {
    if (OVMediation* hub = Find()) {
        hub->Initialisation.Raise();
        hub->InitializeAds.Raise();
    }
}

OVAdCallback OVMediation::Told(const OVAdCallback& callback, const OVAdRequest& request) {
    Requested.Raise(request);
    if (!callback) return callback;
    // The hub outlives every callback the ad module keeps: the module is a scene object, gone
    // before the runtime's modules; the current hub is looked up all the same.
    return [callback, request](const std::string& status, const std::string& s, int32_t i) {
        OVMediation* hub = Find();
        const bool atOnce = hub && hub->inRequest_ == request.serial;
        callback(status, s, i);
        if (hub) hub->Answered.Raise(request, status, atOnce);
    };
}

void OVMediation::ShowRewarded(const OVAdCallback& RVCallback, const std::string& rewardedPlacementName,
                               const std::string& callbackArgsString, int32_t callbackArgsInt) {
    if (OVMediation* hub = Find()) {
        const OVAdRequest request{++hub->requests_, OVAdRequest::Kind::Rewarded, rewardedPlacementName};
        const OVAdCallback told = hub->Told(RVCallback, request);
        const uint64_t outer = std::exchange(hub->inRequest_, request.serial);
        hub->ShowRV.Raise(told, rewardedPlacementName, callbackArgsString, callbackArgsInt);
        hub->inRequest_ = outer;
    }
}

void OVMediation::ShowInterstial(const OVAdCallback& InterCallback, const std::string& interstitalPlacementName,
                                 const std::string& callbackArgsString, int32_t callbackArgsInt) {
    if (OVMediation* hub = Find()) {
        const OVAdRequest request{++hub->requests_, OVAdRequest::Kind::Interstitial, interstitalPlacementName};
        const OVAdCallback told = hub->Told(InterCallback, request);
        const uint64_t outer = std::exchange(hub->inRequest_, request.serial);
        hub->ShowInter.Raise(told, interstitalPlacementName, callbackArgsString, callbackArgsInt);
        hub->inRequest_ = outer;
    }
}

void OVMediation::ShowBanner() {
    if (OVMediation* hub = Find()) hub->ShowBan.Raise();
}

void OVMediation::HideBanner() {
    if (OVMediation* hub = Find()) hub->HideBan.Raise();
}

}  // namespace pw

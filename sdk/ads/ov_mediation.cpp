#include "sdk/ads/ov_mediation.h"

namespace pw {

// A hub nobody has used has nobody subscribed: a request to it would vanish anyway, so it is
// not made just to be raised.
void OVMediation::Initialize() {
    if (OVMediation* hub = Find()) {
        hub->Initialisation.Raise();
        hub->InitializeAds.Raise();
    }
}

void OVMediation::ShowRewarded(const OVAdCallback& RVCallback, const std::string& rewardedPlacementName,
                               const std::string& callbackArgsString, int32_t callbackArgsInt) {
    if (OVMediation* hub = Find()) hub->ShowRV.Raise(RVCallback, rewardedPlacementName, callbackArgsString, callbackArgsInt);
}

void OVMediation::ShowInterstial(const OVAdCallback& InterCallback, const std::string& interstitalPlacementName,
                                 const std::string& callbackArgsString, int32_t callbackArgsInt) {
    if (OVMediation* hub = Find())
        hub->ShowInter.Raise(InterCallback, interstitalPlacementName, callbackArgsString, callbackArgsInt);
}

void OVMediation::ShowBanner() {
    if (OVMediation* hub = Find()) hub->ShowBan.Raise();
}

void OVMediation::HideBanner() {
    if (OVMediation* hub = Find()) hub->HideBan.Raise();
}

}  // namespace pw

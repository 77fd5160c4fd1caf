/*
 * Ties the end of the consent sequence to the start of advertising and writes hub events to the
 * module log. The revenue handlers ignore their arguments: they only record that an impression
 * arrived.
 */
#include "sdk/ads/ov_mediation_manager.h"

#include <exception>

#include "engine/platform/log.h"
#include "sdk/tools/ov_module_template.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/consent/ov_tracking_autorization.h"

namespace pw {

void OVMediationManager::InitializeCallbacks() {
    const auto keep = [this](auto& event, auto handler) { Subscribe(event, std::move(handler)); };
    // Advertising starts once, when the consent sequence has ended.
    keep(OVTrackingAutorization::OnInitialized, [this] { Initialize(); });
    // Get() makes the hub if it does not exist yet. OVMediation::Initialize looks it up with
    // Find(), which would otherwise give null and raise nothing.
    keep(OVMediation::Get().Initialisation, [this] { Log("Initialization started"); });
    keep(OVMediation::Get().OnInterAdRevenuePaidEvent,
         [this](const std::string&, const OVadInfo&) { Log("Interstitial Impression validated"); });
    keep(OVMediation::Get().OnRewardedAdRevenuePaidEvent,
         [this](const std::string&, const OVadInfo&) { Log("Rewarded Impression validated"); });
    keep(OVMediation::Get().OnBannerAdRevenuePaidEvent,
         [this](const std::string&, const OVadInfo&) { Log("Banner Impression validated"); });
}

void OVMediationManager::Initialize() {
    try {
        // If a handler's exception leaves Initialisation, InitializeAds is not raised.
        OVMediation::Initialize();
    } catch (const std::exception& error) {
        LogError(std::string("advertising did not start: ") + error.what());
    }
}

}  // namespace pw

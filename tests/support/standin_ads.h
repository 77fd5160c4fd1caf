// The ad module on the stand-in mediation network, for tests: a network object (settings as
// given), the ad module and its manager, the module's settings with fixed ad units, and the
// start of advertising as after consent. Every analytics ad and design event is noted as text
// ("Show Interstitial ADM Swipe Interstial", "design Interstitial:Dismissed").
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/ads/ov_max.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/ads/ov_mediation_manager.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/services/ad_network.h"

namespace pw::test {

class StandInAds {
public:
    static constexpr const char* kInterUnit = "inter-unit";
    static constexpr const char* kRewardedUnit = "rewarded-unit";
    static constexpr const char* kBannerUnit = "banner-unit";

    explicit StandInAds(const services::AdNetworkSettings& networkSettings = {}) {
        OVMax::ResetForTests();
        settings.maxSdkKey = "test-sdk-key";
        settings.androidInterstitialAdUnitId = kInterUnit;
        settings.androidRewardedAdUnitId = kRewardedUnit;
        settings.androidBannerAdUnitId = kBannerUnit;
        OVMax::UseSettings(&settings);
        GameObject& networkObject = GameObject::Create("AdNetwork");
        objects_.push_back(&networkObject);
        network = &networkObject.AddComponent<services::AdNetwork>();
        network->settings = networkSettings;
        network->ApplySettings();
        GameObject& modules = GameObject::Create("Mediation");
        objects_.push_back(&modules);
        manager = &modules.AddComponent<OVMediationManager>();
        module = &modules.AddComponent<OVMax>();
        subscriptions_ = {
            OVAnalytics::AdEvent.Subscribe(
                [this](AdAction action, AdType type, const std::string& sdk, const std::string& placement) {
                    events.push_back(ToString(action) + " " + ToString(type) + " " + sdk + " " + placement);
                }),
            OVAnalytics::DesignEventSimple.Subscribe(
                [this](const std::string& id, float) { events.push_back("design " + id); }),
        };
    }
    // Takes its objects away (at the end of one more frame), so the next network and module
    // of the same runtime start afresh.
    ~StandInAds() {
        for (const Ref<GameObject>& object : objects_)
            if (object) Runtime::Current().Destroy(*object);
        Runtime::Current().RunFrames(1);
        OVAnalytics::AdEvent.Unsubscribe(subscriptions_[0]);
        OVAnalytics::DesignEventSimple.Unsubscribe(subscriptions_[1]);
        OVMax::ResetForTests();
    }
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    // What the consent sequence's end does.
    void Start() { manager->Initialize(); }

    OVMaxSettings settings;
    Ref<services::AdNetwork> network;
    Ref<OVMediationManager> manager;
    Ref<OVMax> module;
    std::vector<std::string> events;

private:
    std::vector<OVSubscription> subscriptions_;
    std::vector<Ref<GameObject>> objects_;
};

}  // namespace pw::test

// The ad module on the stand-in mediation network, for tests: a network object (settings as
// given), the ad module and its manager, the module's settings with fixed ad units, and the
// start of advertising as after consent. Every analytics ad and design event is noted as text
// ("Show Interstitial ADM Swipe Interstial", "design Interstitial:Dismissed"), and every request
// the game makes of the hub is noted as it arrives (AdRequests).
//
// A booted game brings its own network and module: BootedAds retunes that network and notes the
// requests made of its hub the same way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

// A network that fills every load at once and plays a one-second advert that cannot be skipped,
// with no banner refresh: the outcomes of a test are then its own choices.
inline services::AdNetworkSettings QuickNetwork() {
    services::AdNetworkSettings settings;
    settings.fillRate = 1.0f;
    settings.loadLatencySeconds = 0.0f;
    settings.advertSeconds = 1.0f;
    settings.bannerRefreshSeconds = 0.0f;
    return settings;
}

// Every request made of the mediation hub, with the game time it arrived. It listens to the
// hub's show events and answers nothing: the outcomes come from the ad module, if any. Made
// before the module, it hears a request before the module answers it.
class AdRequests {
public:
    struct Request {
        std::string placement;
        std::string argString;
        int32_t argInt;
        bool hasCallback;
        Ticks at;
    };

private:
    static auto Recorder(std::vector<Request>& into) {
        return [&into](const OVAdCallback& callback, const std::string& placement, const std::string& s, int32_t i) {
            into.push_back({placement, s, i, static_cast<bool>(callback), Runtime::Current().frameTimeTicks()});
        };
    }

public:
    AdRequests() {
        OVMediation& hub = OVMediation::Get();
        inter_ = hub.ShowInter.Subscribe(Recorder(interstitials));
        rv_ = hub.ShowRV.Subscribe(Recorder(rewardeds));
        show_ = hub.ShowBan.Subscribe([this] { ++bannerShows; });
        hide_ = hub.HideBan.Subscribe([this] { ++bannerHides; });
    }
    ~AdRequests() {
        // A hub that went with its runtime took the subscriptions along.
        if (OVMediation* hub = OVMediation::Find()) {
            hub->ShowInter.Unsubscribe(inter_);
            hub->ShowRV.Unsubscribe(rv_);
            hub->ShowBan.Unsubscribe(show_);
            hub->HideBan.Unsubscribe(hide_);
        }
    }
    AdRequests(const AdRequests&) = delete;
    AdRequests& operator=(const AdRequests&) = delete;

    std::vector<Request> interstitials, rewardeds;
    int bannerShows = 0, bannerHides = 0;

private:
    OVSubscription inter_, rv_, show_, hide_;
};

// Runs frames until `done` holds, for at most `seconds` of game time; says whether it held.
inline bool RunUntil(Runtime& runtime, const std::function<bool()>& done, double seconds) {
    runtime.RunSeconds(seconds, done);
    return done();
}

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
    // Started, and the first rewarded and interstitial adverts loaded (at most `seconds` of game
    // time waited for them); says whether both are ready.
    bool StartAndLoad(double seconds = 1.0) {
        Start();
        return RunUntil(
            Runtime::Current(), [this] { return module->IsRewardedAdReady() && module->IsInterstitialReady(); },
            seconds);
    }
    // Nothing on screen, and no callback of the module waiting for an outcome.
    bool Idle() const {
        return !network->IsShowingAdvert() && !module->hasPendingRewarded() && !module->hasPendingInterstitial();
    }

    AdRequests requests;  // before the module: it hears each request first
    OVMaxSettings settings;
    Ref<services::AdNetwork> network;
    Ref<OVMediationManager> manager;
    Ref<OVMax> module;
    std::vector<std::string> events;

private:
    std::vector<OVSubscription> subscriptions_;
    std::vector<Ref<GameObject>> objects_;
};

// The network and ad module a booted game built in its first scene, the network retuned (its
// closing by itself left as the game chose), and the requests made of the hub from now on.
class BootedAds {
public:
    explicit BootedAds(const services::AdNetworkSettings& networkSettings = QuickNetwork()) {
        network = Runtime::Current().FindObjectOfType<services::AdNetwork>();
        module = Runtime::Current().FindObjectOfType<OVMax>();
        EXPECT_TRUE(network && module) << "the booted game has its ad network and module";
        if (!network) return;
        const bool closeByItself = network->settings.closeByItself;
        network->settings = networkSettings;
        network->settings.closeByItself = closeByItself;
        network->ApplySettings();
    }
    // Waits (at most `seconds` of game time) until a rewarded advert is ready: one loaded under
    // the old settings, or the module's next retry under the new ones.
    bool RewardedReady(double seconds = 40.0) {
        return module && RunUntil(Runtime::Current(), [this] { return module->IsRewardedAdReady(); }, seconds);
    }

    AdRequests requests;
    Ref<services::AdNetwork> network;
    Ref<OVMax> module;
};

}  // namespace pw::test

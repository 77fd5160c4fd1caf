// The ad module: subscribes to the mediation hub and drives the ad mediation network behind it
// (in this build the in-process stand-in, services::AdNetwork). It keeps an interstitial and a
// rewarded advert loading in the background, retries a failed load after 2, 4, 8, ... seconds,
// shows adverts on request, answers the caller's callback by the hub's call contract, reports
// ad events to the analytics hub and raises the hub's revenue events.
//
// Pending callbacks: a request the network can serve now adds its callback to the kind's pending
// list and stores its arguments; the next outcome of that kind ("success" or "fail") reaches every
// pending callback with those arguments and clears the list, so each callback hears at most one
// outcome. A request that cannot be served is answered "fail" alone: the callbacks already
// pending, and their arguments, are left as they were. A rewarded advert serves one caller at a
// time: a second rewarded request while one is pending is refused.
//
// A rewarded advert's outcome is given once the advert has closed and the network has said
// whether it earned its reward. Networks report the reward before or after the close; after the
// close the module waits kRewardAfterCloseSeconds for it, then answers "fail" (a skipped advert
// earns none).
//
// Main thread only; the network's events arrive from its delayed calls.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "sdk/ads/ov_max_settings.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/services/ad_network.h"
#include "sdk/tools/ov_module_template.h"

namespace pw {

class OVMax final : public OVModuleChild<OVMax> {
public:
    // The module's display name and the three-letter network name some ad events carry.
    static constexpr const char* kModuleName = "AdMediation";
    static constexpr const char* kSdkShortName = "ADM";
    static constexpr const char* kBannerPlacement = "default";
    // The longest wait before a reload. The schedule doubles without bound; past this (some 30
    // thousand years) the wait stays here, so converting it to game time never overflows.
    static constexpr double kLongestRetrySeconds = 1e12;
    // How long after a rewarded advert's close its reward may still come (game seconds).
    static constexpr float kRewardAfterCloseSeconds = 1.0f;

    OVMax() = default;
    // A copy (Instantiate) is a fresh module: nothing subscribed, nothing pending.
    OVMax(const OVMax& other) : OVModuleChild<OVMax>(other), network(other.network) {}
    OVMax& operator=(const OVMax&) = delete;

    // The network this module drives; found in the scene at creation when not given.
    Ref<services::AdNetwork> network;

    std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;
    std::string _interstitalPlacementName, _rewardedPlacementName;
    int _interstitialRetryAttempt = 0, _rewardedRetryAttempt = 0, _bannerRetryAttempt = 0;
    std::string _rewardedCallbackArgString;
    int32_t _rewardedCallbackArgInt = 0;
    std::string _interstitialCallbackArgString;
    int32_t _interstitialCallbackArgInt = 0;
    bool _showBannerAsked = false;
    bool _isBannerShowing = false;
    bool _isInterLoaded = false, _isRewardedLoaded = false;
    bool _isBannerLoaded = false;

    // Where the settings come from (the content's settings asset); Initialize stops with an
    // error while there are none.
    static void UseSettings(const OVMaxSettings* settings) { settings_ = settings; }
    static const OVMaxSettings* settings() { return settings_; }

    // Seconds since the last full-screen advert; -1 before the first.
    static float timeSinceLastAd() { return _timeSinceLastAd; }
    // For tests: as in a fresh process.
    static void ResetForTests();

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return kModuleName; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().AdMediationSdk; }
    void InitializeCallbacks() override;
    void Initialize() override;

    void Update() override;
    void OnDestroy() override;

    void InitializeAds();
    void ShowRewarded(const OVAdCallback& callback, const std::string& placement, const std::string& argString,
                      int32_t argInt);
    void ShowInterstitial(const OVAdCallback& callback, const std::string& placement, const std::string& argString,
                          int32_t argInt);
    void ShowBannerAd();
    void HideBannerAd();
    bool IsInterstitialReady();
    bool IsRewardedAdReady();
    bool IsBannerAdReady() const { return _isBannerLoaded; }

    bool hasPendingRewarded() const { return static_cast<bool>(_rewardedCallback); }
    bool hasPendingInterstitial() const { return !_interstitialCallback.empty(); }

    // 2 to the power of the failures in a row, in seconds, held at kLongestRetrySeconds.
    static double RetryDelaySeconds(int attempt);

    void DescribeFields(FieldWriter& out) const override;

private:
    void LoadInterstitial();
    void LoadRewardedAd();
    Routine WaitToLoadInter(double seconds);
    Routine WaitToLoadRewarded(double seconds);
    void AnswerPendingInterstitial(const char* status);
    void AnswerPendingRewarded(const char* status);
    Routine WaitForRewardAfterClose(uint64_t advert);
    void RaiseRevenue(OVRevenueEvent& event, const char* adType, const services::AdNetworkAdInfo& info);
    services::AdNetwork& Network();

    template <class Event, class Handler>
    void SubscribeHub(Event& event, Handler&& handler);
    template <class Event, class Handler>
    void SubscribeNetwork(Event& event, Handler&& handler);

    // Interstitial handlers.
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed(const services::AdNetworkAdInfo& info);
    void OnInterstitialDisplayFailed(const services::AdNetworkAdInfo& info);
    void OnInterstitialHidden();
    // Rewarded handlers.
    void OnRewardedLoaded(const services::AdNetworkAdInfo& info);
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed(const services::AdNetworkAdInfo& info);
    void OnRewardedDisplayFailed(const services::AdNetworkAdInfo& info);
    void OnRewardedClicked(const services::AdNetworkAdInfo& info);
    void OnRewardedHidden();
    void OnRewardReceived(const services::AdNetworkAdInfo& info);
    // Banner handlers.
    void OnBannerLoaded(const services::AdNetworkAdInfo& info);

    // The one rewarded caller waiting for its outcome (empty: none), and what its advert has
    // done so far: closed, rewarded. `rewardedAdvert_` counts the adverts shown, so a wait
    // for a reward knows whether it still belongs to the advert it started for.
    OVAdCallback _rewardedCallback;
    bool rewardedClosed_ = false, rewardEarned_ = false;
    // The creative on screen for the pending caller: a late reward of an earlier advert is not its.
    std::string rewardedCreative_;
    // The latest two rewarded adverts displayed, newest first, with their placements: a reward
    // that comes after the next request is reported under its own advert's placement.
    struct ShownRewarded {
        std::string creative, placement;
    };
    std::array<ShownRewarded, 2> shownRewarded_;
    uint64_t rewardedAdvert_ = 0;
    const WaitForSeconds rewardAfterCloseWait_{kRewardAfterCloseSeconds};
    std::vector<OVAdCallback> _interstitialCallback;
    std::vector<std::function<void()>> unsubscribe_;

    inline static float _timeSinceLastAd = -1.0f;
    inline static const OVMaxSettings* settings_ = nullptr;
};

}  // namespace pw

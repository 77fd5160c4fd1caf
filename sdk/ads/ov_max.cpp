#include "sdk/ads/ov_max.h"

#include <climits>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "sdk/tools/ov_module_template.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/consent/ov_tracking_autorization.h"

namespace pw {

namespace {
using services::AdNetwork;
using services::AdNetworkAdInfo;
using services::AdNetworkError;
using services::AdNetworkReward;

void Call(const OVAdCallback& callback, const char* status, const std::string& s, int32_t i) {
    if (callback) callback(status, s, i);
}
int Increment(int attempt) { return attempt == INT_MAX ? attempt : attempt + 1; }
}  // namespace

void OVMax::ResetForTests() {
    _timeSinceLastAd = -1.0f;
    settings_ = nullptr;
}

double OVMax::RetryDelaySeconds(int attempt) {
    const double delay = std::ldexp(1.0, attempt);
    return delay < kLongestRetrySeconds ? delay : kLongestRetrySeconds;
}

AdNetwork& OVMax::Network() {
    if (!network) network = Runtime::Current().FindObjectOfType<AdNetwork>();
    return *network;  // no network: a checked error, answered "fail" by the request
}

template <class Event, class Handler>
void OVMax::SubscribeHub(Event& event, Handler&& handler) {
    subscriptions_.emplace_back(event, event.Subscribe(std::forward<Handler>(handler)));
}

template <class Event, class Handler>
void OVMax::SubscribeNetwork(Event& event, Handler&& handler) {
    subscriptions_.emplace_back(network, event, event.Subscribe(std::forward<Handler>(handler)));
}

void OVMax::OnDestroy() {
    subscriptions_.clear();
    OVModuleChild<OVMax>::OnDestroy();
}

void OVMax::Update() {
    if (_timeSinceLastAd >= 0.0f) _timeSinceLastAd += Time::deltaTime();
}

void OVMax::InitializeCallbacks() {
    SubscribeHub(OVMediation::Get().Initialisation, [this] { Initialize(); });
    SubscribeHub(OVMediation::Get().InitializeAds, [this] { InitializeAds(); });
    SubscribeHub(OVMediation::Get().ShowBan, [this] { ShowBannerAd(); });
    SubscribeHub(OVMediation::Get().HideBan, [this] { HideBannerAd(); });
    SubscribeHub(OVMediation::Get().ShowInter, [this](const OVAdCallback& c, const std::string& p, const std::string& s,
                                                int32_t i) { ShowInterstitial(c, p, s, i); });
    SubscribeHub(OVMediation::Get().ShowRV, [this](const OVAdCallback& c, const std::string& p, const std::string& s,
                                             int32_t i) { ShowRewarded(c, p, s, i); });
    if (!network) network = Runtime::Current().FindObjectOfType<AdNetwork>();
    if (!network) return;
    AdNetwork& net = *network;
    const auto revenue = [this](OVRevenueEvent& event, const char* type) {
        return [this, &event, type](const std::string&, const AdNetworkAdInfo& info) { RaiseRevenue(event, type, info); };
    };
    SubscribeNetwork(net.Interstitial.OnAdRevenuePaidEvent,
                     revenue(OVMediation::Get().OnInterAdRevenuePaidEvent, OVAdType::kInter));
    SubscribeNetwork(net.Banner.OnAdRevenuePaidEvent, revenue(OVMediation::Get().OnBannerAdRevenuePaidEvent, OVAdType::kBanner));
    SubscribeNetwork(net.Rewarded.OnAdRevenuePaidEvent,
                     revenue(OVMediation::Get().OnRewardedAdRevenuePaidEvent, OVAdType::kRewarded));
    SubscribeNetwork(net.OnCrossPromoAdRevenuePaidEvent,
                     revenue(OVMediation::Get().OnCrosspromoAdRevenuePaidEvent, OVAdType::kCrosspromo));
    SubscribeNetwork(net.OnMRecAdRevenuePaidEvent, revenue(OVMediation::Get().OnMrecAdRevenuePaidEvent, OVAdType::kMrec));
    SubscribeNetwork(net.OnRewardedInterstitialAdRevenuePaidEvent,
                     revenue(OVMediation::Get().OnRvInterAdRevenuePaidEvent, OVAdType::kRewardedInter));
}

void OVMax::RaiseRevenue(OVRevenueEvent& event, const char* adType, const AdNetworkAdInfo& info) {
    const OVadInfo adInfo(info.adUnitIdentifier, info.adFormat, info.networkName, info.networkPlacement, info.placement,
                          info.creativeIdentifier, info.revenue, info.revenuePrecision);
    event.Raise(adType, adInfo);
}

void OVMax::Initialize() {
    Log("Initialize started");
    if (!settings_) {
        LogError(std::string("no settings at ") + OVMaxSettings::kResourcePath);
        // Adverts cannot start without their ad units: the hub's InitializeAds must not follow.
        throw std::runtime_error("OVMaxSettings missing");
    }
    interstitialAdUnitId = settings_->androidInterstitialAdUnitId;
    rewardedAdUnitId = settings_->androidRewardedAdUnitId;
    bannerAdUnitId = settings_->androidBannerAdUnitId;
    AdNetwork& net = Network();
    net.SetHasUserConsent(OVTrackingAutorization::HasFullConsent());
    net.SetIsAgeRestrictedUser(false);
    net.SetDoNotSell(false);
    net.SetSdkKey(settings_->maxSdkKey);
    net.SetUserId(Application::DeviceId());
    net.InitializeSdk();
    pw::Log::Info("Initializing OrvaneAds");
}

void OVMax::InitializeAds() {
    Log("Initialize Ads");
    try {
        AdNetwork& net = Network();
        auto& e = net.Interstitial;
        SubscribeNetwork(e.OnAdLoadedEvent, [this](const std::string&, const AdNetworkAdInfo&) { OnInterstitialLoaded(); });
        SubscribeNetwork(e.OnAdLoadFailedEvent, [this](const std::string&, const AdNetworkError&) { OnInterstitialLoadFailed(); });
        SubscribeNetwork(e.OnAdDisplayedEvent, [this](const std::string&, const AdNetworkAdInfo& i) { OnInterstitialDisplayed(i); });
        SubscribeNetwork(e.OnAdHiddenEvent, [this](const std::string&, const AdNetworkAdInfo&) { OnInterstitialHidden(); });
        SubscribeNetwork(e.OnAdDisplayFailedEvent, [this](const std::string&, const AdNetworkError&, const AdNetworkAdInfo& i) {
            OnInterstitialDisplayFailed(i);
        });
        LoadInterstitial();
    } catch (const std::exception&) {
        pw::Log::Error("Failed Load Interstitials : Please Check Ad Unit");
    }
    try {
        AdNetwork& net = Network();
        auto& e = net.Rewarded;
        SubscribeNetwork(e.OnAdLoadedEvent, [this](const std::string&, const AdNetworkAdInfo& i) { OnRewardedLoaded(i); });
        SubscribeNetwork(e.OnAdLoadFailedEvent, [this](const std::string&, const AdNetworkError&) { OnRewardedLoadFailed(); });
        SubscribeNetwork(e.OnAdDisplayFailedEvent, [this](const std::string&, const AdNetworkError&, const AdNetworkAdInfo& i) {
            OnRewardedDisplayFailed(i);
        });
        SubscribeNetwork(e.OnAdDisplayedEvent, [this](const std::string&, const AdNetworkAdInfo& i) { OnRewardedDisplayed(i); });
        SubscribeNetwork(e.OnAdClickedEvent, [this](const std::string&, const AdNetworkAdInfo& i) { OnRewardedClicked(i); });
        SubscribeNetwork(e.OnAdHiddenEvent, [this](const std::string&, const AdNetworkAdInfo&) { OnRewardedHidden(); });
        SubscribeNetwork(e.OnAdReceivedRewardEvent, [this](const std::string&, const AdNetworkReward&, const AdNetworkAdInfo& i) {
            OnRewardReceived(i);
        });
        LoadRewardedAd();
    } catch (const std::exception&) {
        pw::Log::Error("Failed Load Rewarded : Please Check Ad Unit");
    }
    try {
        AdNetwork& net = Network();
        auto& e = net.Banner;
        SubscribeNetwork(e.OnAdLoadedEvent, [this](const std::string&, const AdNetworkAdInfo& i) { OnBannerLoaded(i); });
        SubscribeNetwork(e.OnAdLoadFailedEvent, [](const std::string&, const AdNetworkError&) {
            OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Banner, kSdkShortName, kBannerPlacement);
        });
        SubscribeNetwork(e.OnAdClickedEvent, [](const std::string&, const AdNetworkAdInfo& i) {
            OVAnalytics::NewAdEvent(AdAction::Clicked, AdType::Banner, i.networkName, kBannerPlacement);
        });
        SubscribeNetwork(e.OnAdExpandedEvent, [](const std::string&, const AdNetworkAdInfo& i) {
            OVAnalytics::NewAdEvent(AdAction::Undefined, AdType::Banner, i.networkName, kBannerPlacement);
        });
        net.CreateBanner(bannerAdUnitId, services::BannerPosition::BottomCenter);
        net.SetBannerBackgroundColor(bannerAdUnitId, 0x000000FFu);
    } catch (const std::exception&) {
        pw::Log::Error("Failed Create Banner : Please Check Ad Unit");
    }
}

// ---- Loading and retry -------------------------------------------------------------------------

void OVMax::LoadInterstitial() {
    _isInterLoaded = false;
    Network().LoadInterstitial(interstitialAdUnitId);
}

void OVMax::LoadRewardedAd() {
    _isRewardedLoaded = false;
    Network().LoadRewardedAd(rewardedAdUnitId);
}

Routine OVMax::WaitToLoadInter(double seconds) {
    const WaitForSeconds wait(static_cast<float>(seconds));
    co_await wait;
    LoadInterstitial();
}

Routine OVMax::WaitToLoadRewarded(double seconds) {
    const WaitForSeconds wait(static_cast<float>(seconds));
    co_await wait;
    LoadRewardedAd();
}

bool OVMax::IsInterstitialReady() { return Network().IsInterstitialReady(interstitialAdUnitId); }
bool OVMax::IsRewardedAdReady() { return Network().IsRewardedAdReady(rewardedAdUnitId); }

// ---- Requests ----------------------------------------------------------------------------------

void OVMax::ShowRewarded(const OVAdCallback& callback, const std::string& placement, const std::string& argString,
                         int32_t argInt) {
    Log("Show Rewarded Ad");
    try {
        if (callback) _rewardedCallback.push_back(callback);
        _rewardedCallbackArgString = argString;
        _rewardedPlacementName = placement;
        _rewardedCallbackArgInt = argInt;
        if (IsRewardedAdReady()) {
            Network().ShowRewardedAd(rewardedAdUnitId);
            OVAnalytics::NewDesignEvent("Rewarded" + argString + ":succeeded", 0.0f);
            Call(callback, OVAdStatus::kSucceeded, argString, argInt);
        } else {
            Call(callback, OVAdStatus::kFail, argString, argInt);
            OVAnalytics::NewDesignEvent("RewardedNoAd" + argString + ":NoAdReady", 0.0f);
            _rewardedCallback.clear();
        }
    } catch (const std::exception& error) {
        Call(callback, OVAdStatus::kFail, argString, argInt);
        OVAnalytics::NewDesignEvent("RewardedError" + argString + ":UserQuitBeforeEndingAd", 0.0f);
        pw::Log::Error(error.what());
    }
}

void OVMax::ShowInterstitial(const OVAdCallback& callback, const std::string& placement, const std::string& argString,
                             int32_t argInt) {
    Log("Show Interstitial Ad");
    try {
        if (callback) _interstitialCallback.push_back(callback);
        _interstitialCallbackArgString = argString;
        _interstitalPlacementName = placement;
        _interstitialCallbackArgInt = argInt;
        if (IsInterstitialReady()) {
            Network().ShowInterstitial(interstitialAdUnitId);
        } else {
            Call(callback, OVAdStatus::kFail, argString, argInt);
            _interstitialCallback.clear();
        }
    } catch (const std::exception& error) {
        Call(callback, OVAdStatus::kFail, argString, argInt);
        OVAnalytics::NewDesignEvent("Error:UserQuitBeforeEndingAd", 0.0f);
        pw::Log::Error(error.what());
    }
}

void OVMax::AnswerPendingInterstitial(const char* status) {
    // Taken first: a callback that asks for the next advert adds to a fresh list.
    const std::vector<OVAdCallback> pending = std::exchange(_interstitialCallback, {});
    for (const OVAdCallback& callback : pending)
        Call(callback, status, _interstitialCallbackArgString, _interstitialCallbackArgInt);
}

void OVMax::AnswerPendingRewarded(const char* status) {
    const std::vector<OVAdCallback> pending = std::exchange(_rewardedCallback, {});
    for (const OVAdCallback& callback : pending) Call(callback, status, _rewardedCallbackArgString, _rewardedCallbackArgInt);
}

// ---- Interstitial events -----------------------------------------------------------------------

void OVMax::OnInterstitialLoaded() {
    _interstitialRetryAttempt = 0;
    _isInterLoaded = true;
}

void OVMax::OnInterstitialLoadFailed() {
    _interstitialRetryAttempt = Increment(_interstitialRetryAttempt);
    StartRoutine(WaitToLoadInter(RetryDelaySeconds(_interstitialRetryAttempt)));
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, kSdkShortName, _interstitalPlacementName);
    AnswerPendingInterstitial(OVAdStatus::kFail);
}

void OVMax::OnInterstitialDisplayed(const AdNetworkAdInfo& info) {
    OVAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, info.networkName, _interstitalPlacementName);
    AnswerPendingInterstitial(OVAdStatus::kSuccess);
    _timeSinceLastAd = 0.0f;
}

void OVMax::OnInterstitialDisplayFailed(const AdNetworkAdInfo& info) {
    LoadInterstitial();
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, info.networkName, _interstitalPlacementName);
    AnswerPendingInterstitial(OVAdStatus::kFail);
}

void OVMax::OnInterstitialHidden() {
    LoadInterstitial();
    OVAnalytics::NewDesignEvent("Interstitial:Dismissed", 0.0f);
}

// ---- Rewarded events ---------------------------------------------------------------------------

void OVMax::OnRewardedLoaded(const AdNetworkAdInfo& info) {
    _rewardedRetryAttempt = 0;
    _isRewardedLoaded = true;
    OVAnalytics::NewAdEvent(AdAction::Loaded, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
}

void OVMax::OnRewardedLoadFailed() {
    _rewardedRetryAttempt = Increment(_rewardedRetryAttempt);
    StartRoutine(WaitToLoadRewarded(RetryDelaySeconds(_rewardedRetryAttempt)));
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, kSdkShortName, _rewardedPlacementName);
    AnswerPendingRewarded(OVAdStatus::kFail);
}

void OVMax::OnRewardedDisplayed(const AdNetworkAdInfo& info) {
    OVAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
    _timeSinceLastAd = 0.0f;
}

void OVMax::OnRewardedDisplayFailed(const AdNetworkAdInfo& info) {
    LoadRewardedAd();
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
    AnswerPendingRewarded(OVAdStatus::kFail);
}

void OVMax::OnRewardedClicked(const AdNetworkAdInfo& info) {
    OVAnalytics::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
}

void OVMax::OnRewardedHidden() {
    LoadRewardedAd();
    AnswerPendingRewarded(OVAdStatus::kFail);
    _timeSinceLastAd = 0.0f;
}

void OVMax::OnRewardReceived(const AdNetworkAdInfo& info) {
    OVAnalytics::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
    AnswerPendingRewarded(OVAdStatus::kSuccess);
    _timeSinceLastAd = 0.0f;
}

// ---- Banner ------------------------------------------------------------------------------------

void OVMax::OnBannerLoaded(const AdNetworkAdInfo& info) {
    _isBannerLoaded = true;
    OVAnalytics::NewAdEvent(AdAction::Loaded, AdType::Banner, info.networkName, kBannerPlacement);
    if (_isBannerShowing) OVAnalytics::NewAdEvent(AdAction::Show, AdType::Banner, info.networkName, kBannerPlacement);
    if (_showBannerAsked) ShowBannerAd();
}

void OVMax::ShowBannerAd() {
    Log("Show Banner Ad");
    if (_isBannerShowing) return;
    _showBannerAsked = true;
    if (_isBannerLoaded) {
        Network().ShowBanner(bannerAdUnitId);
        _isBannerShowing = true;
        OVAnalytics::NewAdEvent(AdAction::Show, AdType::Banner, kSdkShortName, kBannerPlacement);
    }
}

void OVMax::HideBannerAd() {
    Log("Hide Banner Ad");
    if (!_isBannerLoaded) return;
    Network().HideBanner(bannerAdUnitId);
    _showBannerAsked = false;
    _isBannerShowing = false;
}

void OVMax::DescribeFields(FieldWriter& out) const {
    out.Field("network", network);
    out.Field("interstitialAdUnitId", interstitialAdUnitId);
    out.Field("rewardedAdUnitId", rewardedAdUnitId);
    out.Field("bannerAdUnitId", bannerAdUnitId);
    out.Field("_interstitalPlacementName", _interstitalPlacementName);
    out.Field("_rewardedPlacementName", _rewardedPlacementName);
    out.Field("_interstitialRetryAttempt", _interstitialRetryAttempt);
    out.Field("_rewardedRetryAttempt", _rewardedRetryAttempt);
    out.Field("_bannerRetryAttempt", _bannerRetryAttempt);
    out.Field("_rewardedCallback", _rewardedCallback.size());  // callbacks pending
    out.Field("_rewardedCallbackArgString", _rewardedCallbackArgString);
    out.Field("_rewardedCallbackArgInt", _rewardedCallbackArgInt);
    out.Field("_interstitialCallback", _interstitialCallback.size());  // callbacks pending
    out.Field("_interstitialCallbackArgString", _interstitialCallbackArgString);
    out.Field("_interstitialCallbackArgInt", _interstitialCallbackArgInt);
    out.Field("_showBannerAsked", _showBannerAsked);
    out.Field("_isBannerShowing", _isBannerShowing);
    out.Field("_isInterLoaded", _isInterLoaded);
    out.Field("_isRewardedLoaded", _isRewardedLoaded);
    out.Field("_isBannerLoaded", _isBannerLoaded);
    out.Field("_timeSinceLastAd", _timeSinceLastAd);
}

}  // namespace pw

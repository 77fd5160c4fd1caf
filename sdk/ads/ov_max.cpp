/*
 * Turns hub requests into ad network calls, and the network's events back into callback answers,
 * analytics and revenue events. InitializeCallbacks connects the hub, Initialize then copies the
 * ad unit ids and starts the SDK, and InitializeAds attaches the handlers and makes the first
 * loads; the later steps need the earlier ones. Interstitial and rewarded adverts then run in a
 * loop: a close or a failed show loads the next one, and a failed load goes through a waiting
 * routine. Pending callbacks and their stored arguments link a request to the later event that
 * answers it. OnDestroy runs the undo functions gathered while subscribing.
 */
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

// An empty callback is skipped, so callers can pass on whatever they were given without testing it
// first.
void Call(const OVAdCallback& callback, const char* status, const std::string& s, int32_t i) {
    if (callback) callback(status, s, i);
}
// Stops at INT_MAX, because adding one more would overflow a signed int, which is undefined
// behaviour.
int Increment(int attempt) { return attempt == INT_MAX ? attempt : attempt + 1; }
}  // namespace

void OVMax::ResetForTests() {
    _timeSinceLastAd = -1.0f;
    settings_ = nullptr;
}

// The handlers raise the attempt before asking, so the first failure passes 1 and waits 2 seconds.
// Attempt 39 gives about 5.5e11 and is used as it is; attempt 40 gives about 1.1e12 and is held at
// 1e12. For huge attempts ldexp returns infinity, which fails the comparison and also ends at the
// limit.
double OVMax::RetryDelaySeconds(int attempt) {
    const double delay = std::ldexp(1.0, attempt);
    return delay < kLongestRetrySeconds ? delay : kLongestRetrySeconds;
}

// Looks the network up on first need and keeps it, so a network that joins the scene after
// InitializeCallbacks can still be found.
AdNetwork& OVMax::Network() {
    if (!network) network = Runtime::Current().FindObjectOfType<AdNetwork>();
    return *network;  // no network: a checked error, answered "fail" by the request
}

// Subscribes and records the matching undo in one step. The undo keeps a reference to the event,
// so the event must still exist when OnDestroy runs it.
template <class Event, class Handler>
void OVMax::SubscribeHub(Event& event, Handler&& handler) {
    const OVSubscription subscription = event.Subscribe(std::forward<Handler>(handler));
    unsubscribe_.push_back([&event, subscription] { event.Unsubscribe(subscription); });
}

// The network's events live as long as the network: taken back only while it does.
template <class Event, class Handler>
void OVMax::SubscribeNetwork(Event& event, Handler&& handler) {
    const OVSubscription subscription = event.Subscribe(std::forward<Handler>(handler));
    // The undo holds its own Ref to the network that was subscribed to, so its check stays tied to
    // that network even if the member is changed later.
    Ref<AdNetwork> owner = network;
    unsubscribe_.push_back([owner, &event, subscription] {
        if (owner) event.Unsubscribe(subscription);
    });
}

// The handlers capture this, so they have to be detached before the object goes away; the base
// class teardown comes after that.
void OVMax::OnDestroy() {
    for (auto& undo : unsubscribe_) undo();
    unsubscribe_.clear();
    OVModuleChild<OVMax>::OnDestroy();
}

void OVMax::Update() {
    // The negative start value means no advert yet and must not be counted up. Once a handler sets
    // the time to 0, each frame adds its delta: 0, 0.02, 0.04 and so on.
    if (_timeSinceLastAd >= 0.0f) _timeSinceLastAd += Time::deltaTime();
}

// The hub is connected before the network is looked for, so show requests reach this module and
// get an answer even when the scene has no network.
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
    // Builds a handler that forwards one format's revenue to the matching hub event. The inner
    // lambda's reference binds to the hub's event itself, not to this lambda's parameter, so it
    // stays valid after the return.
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

// Repacks the network's record into the hub's own type, so listeners need not know the network.
// The constructor takes its values by position, so their order here must match it.
void OVMax::RaiseRevenue(OVRevenueEvent& event, const char* adType, const AdNetworkAdInfo& info) {
    const OVadInfo adInfo(info.adUnitIdentifier, info.adFormat, info.networkName, info.networkPlacement, info.placement,
                          info.creativeIdentifier, info.revenue, info.revenuePrecision);
    event.Raise(adType, adInfo);
}

void OVMax::Initialize() {
    Log("Initialize started");
    // UseSettings must have been called before this point.
    if (!settings_) {
        LogError(std::string("no settings at ") + OVMaxSettings::kResourcePath);
        // Adverts cannot start without their ad units: the hub's InitializeAds must not follow.
        throw std::runtime_error("OVMaxSettings missing");
    }
    // The ids are copied here, and loads and shows use the copies; a later change to the settings
    // has no effect until Initialize runs again.
    interstitialAdUnitId = settings_->androidInterstitialAdUnitId;
    rewardedAdUnitId = settings_->androidRewardedAdUnitId;
    bannerAdUnitId = settings_->androidBannerAdUnitId;
    AdNetwork& net = Network();
    // Consent, the privacy flags, the key and the user id are all handed over before
    // InitializeSdk, so the SDK has them when it starts.
    net.SetHasUserConsent(OVTrackingAutorization::HasFullConsent());
    net.SetIsAgeRestrictedUser(false);
    net.SetDoNotSell(false);
    net.SetSdkKey(settings_->maxSdkKey);
    net.SetUserId(Application::DeviceId());
    net.InitializeSdk();
    pw::Log::Info("Initializing OrvaneAds");
}

// Each format has its own try block, so one that fails to start is logged and the others still get
// their turn. Run it once per module: a second run would subscribe all these handlers again, and
// each event would then be handled twice.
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
        // Loads only after the handlers are attached, so that even an immediate answer is heard.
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
        // Only reported: unlike the other two formats, a failed banner load starts no retry
        // routine here.
        SubscribeNetwork(e.OnAdLoadFailedEvent, [](const std::string&, const AdNetworkError&) {
            OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Banner, kSdkShortName, kBannerPlacement);
        });
        SubscribeNetwork(e.OnAdClickedEvent, [](const std::string&, const AdNetworkAdInfo& i) {
            OVAnalytics::NewAdEvent(AdAction::Clicked, AdType::Banner, i.networkName, kBannerPlacement);
        });
        SubscribeNetwork(e.OnAdExpandedEvent, [](const std::string&, const AdNetworkAdInfo& i) {
            OVAnalytics::NewAdEvent(AdAction::Undefined, AdType::Banner, i.networkName, kBannerPlacement);
        });
        // The banner must exist before its colour is set, and its handlers are already attached
        // when it is created.
        net.CreateBanner(bannerAdUnitId, services::BannerPosition::BottomCenter);
        net.SetBannerBackgroundColor(bannerAdUnitId, 0x000000FFu);
    } catch (const std::exception&) {
        pw::Log::Error("Failed Create Banner : Please Check Ad Unit");
    }
}

// ---- Loading and retry -------------------------------------------------------------------------

void OVMax::LoadInterstitial() {
    // The flag drops as soon as a new load begins and rises again in OnInterstitialLoaded.
    // Requests do not rely on it: IsInterstitialReady asks the network.
    _isInterLoaded = false;
    Network().LoadInterstitial(interstitialAdUnitId);
}

void OVMax::LoadRewardedAd() {
    _isRewardedLoaded = false;
    Network().LoadRewardedAd(rewardedAdUnitId);
}

// The delay is taken by value, so the coroutine holds its own copy while suspended. If this load
// fails too, OnInterstitialLoadFailed starts the next, longer wait.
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
    // Tells the catch block whether this request had already become the pending one; if not, the
    // pending callback belongs to another caller and must stay.
    bool accepted = false;
    try {
        // One advert serves one caller: a request while another waits for its outcome would
        // otherwise take that caller's answer (and its reward) away.
        if (!hasPendingRewarded() && IsRewardedAdReady()) {
            // Pending before the show: a network that answered at once would find the caller.
            _rewardedCallback = callback ? callback : OVAdCallback([](const std::string&, const std::string&, int32_t) {});
            // Clears what the previous advert left behind. An old rewardEarned_ would make this
            // advert's close answer success without a reward of its own.
            rewardedClosed_ = rewardEarned_ = false;
            rewardedCreative_.clear();
            // The new number makes a wait still running for an earlier advert recognise that it is
            // out of date.
            ++rewardedAdvert_;
            _rewardedCallbackArgString = argString;
            _rewardedPlacementName = placement;
            _rewardedCallbackArgInt = argInt;
            accepted = true;
            Network().ShowRewardedAd(rewardedAdUnitId);
            // The argument becomes part of the event name: "Coins" gives
            // "RewardedCoins:succeeded".
            OVAnalytics::NewDesignEvent("Rewarded" + argString + ":succeeded", 0.0f);
            // kSucceeded only says that the show was started; the outcome follows later as
            // kSuccess or kFail. The parameter is called rather than the stored callback, which
            // may already have been taken if the network answered during the show.
            Call(callback, OVAdStatus::kSucceeded, argString, argInt);
        } else {
            Call(callback, OVAdStatus::kFail, argString, argInt);
            OVAnalytics::NewDesignEvent("RewardedNoAd" + argString + ":NoAdReady", 0.0f);
        }
    } catch (const std::exception& error) {
        // A request that failed on its way takes back what it set: left pending, it would
        // refuse every later request.
        if (accepted) _rewardedCallback = nullptr;
        Call(callback, OVAdStatus::kFail, argString, argInt);
        OVAnalytics::NewDesignEvent("RewardedError" + argString + ":UserQuitBeforeEndingAd", 0.0f);
        pw::Log::Error(error.what());
    }
}

void OVMax::ShowInterstitial(const OVAdCallback& callback, const std::string& placement, const std::string& argString,
                             int32_t argInt) {
    Log("Show Interstitial Ad");
    // Remembers whether this request put a callback on the list, so the catch block removes that
    // one and not an earlier caller's.
    std::size_t added = 0;
    try {
        if (IsInterstitialReady()) {
            // An empty callback is not queued, but the placement and arguments below are still
            // stored, since the analytics events use the placement. Unlike a rewarded request, an
            // accepted one hears nothing here; its first answer comes from the display or failure
            // event.
            if (callback) _interstitialCallback.push_back(callback);
            added = callback ? 1 : 0;
            _interstitialCallbackArgString = argString;
            _interstitalPlacementName = placement;
            _interstitialCallbackArgInt = argInt;
            Network().ShowInterstitial(interstitialAdUnitId);
        } else {
            // Refused alone: the callbacks already pending keep their answer.
            Call(callback, OVAdStatus::kFail, argString, argInt);
        }
    } catch (const std::exception& error) {
        if (added) _interstitialCallback.pop_back();
        Call(callback, OVAdStatus::kFail, argString, argInt);
        OVAnalytics::NewDesignEvent("Error:UserQuitBeforeEndingAd", 0.0f);
        pw::Log::Error(error.what());
    }
}

// Every waiting callback gets the arguments of the latest accepted request. If one request stored
// ("a", 1) and a second then stored ("b", 2), both callbacks hear ("b", 2), in the order they
// asked.
void OVMax::AnswerPendingInterstitial(const char* status) {
    // Taken first: a callback that asks for the next advert adds to a fresh list.
    const std::vector<OVAdCallback> pending = std::exchange(_interstitialCallback, {});
    for (const OVAdCallback& callback : pending)
        Call(callback, status, _interstitialCallbackArgString, _interstitialCallbackArgInt);
}

// With nobody waiting this does nothing, as Call skips an empty callback. The closed and earned
// flags keep their values until the next accepted request resets them; the handlers check for a
// pending caller before using them.
void OVMax::AnswerPendingRewarded(const char* status) {
    // Taken first: a callback that asks for the next advert finds none pending.
    const OVAdCallback pending = std::exchange(_rewardedCallback, nullptr);
    Call(pending, status, _rewardedCallbackArgString, _rewardedCallbackArgInt);
}

// Ends the wait for a late reward, unless the matter was settled meanwhile. Say advert 1 closes,
// its reward arrives after 0.3 seconds and its caller at once asks for advert 2: when this wait
// for 1 ends, rewardedAdvert_ is 2, so the new caller is left alone.
Routine OVMax::WaitForRewardAfterClose(uint64_t advert) {
    co_await rewardAfterCloseWait_;
    if (hasPendingRewarded() && rewardedAdvert_ == advert && rewardedClosed_ && !rewardEarned_)
        AnswerPendingRewarded(OVAdStatus::kFail);
}

// ---- Interstitial events -----------------------------------------------------------------------

void OVMax::OnInterstitialLoaded() {
    // A successful load ends the run of failures, so the next failure starts again at 2 seconds.
    _interstitialRetryAttempt = 0;
    _isInterLoaded = true;
}

void OVMax::OnInterstitialLoadFailed() {
    _interstitialRetryAttempt = Increment(_interstitialRetryAttempt);
    // The retry is scheduled before any caller's code runs, so it does not depend on what the
    // callbacks do.
    StartRoutine(WaitToLoadInter(RetryDelaySeconds(_interstitialRetryAttempt)));
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, kSdkShortName, _interstitalPlacementName);
    AnswerPendingInterstitial(OVAdStatus::kFail);
}

// An interstitial counts as a success once it is on screen; its close gives no further answer. The
// timer is reset last, so a callback that reads timeSinceLastAd still sees the value from before
// this advert.
void OVMax::OnInterstitialDisplayed(const AdNetworkAdInfo& info) {
    OVAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, info.networkName, _interstitalPlacementName);
    AnswerPendingInterstitial(OVAdStatus::kSuccess);
    _timeSinceLastAd = 0.0f;
}

void OVMax::OnInterstitialDisplayFailed(const AdNetworkAdInfo& info) {
    // A failed show reloads at once, without the growing delay, which applies only to failed
    // loads.
    LoadInterstitial();
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, info.networkName, _interstitalPlacementName);
    AnswerPendingInterstitial(OVAdStatus::kFail);
}

// The callbacks were answered at display, so only the next load is left to do. The timer is not
// touched and keeps counting from the display.
void OVMax::OnInterstitialHidden() {
    LoadInterstitial();
    OVAnalytics::NewDesignEvent("Interstitial:Dismissed", 0.0f);
}

// ---- Rewarded events ---------------------------------------------------------------------------

void OVMax::OnRewardedLoaded(const AdNetworkAdInfo& info) {
    _rewardedRetryAttempt = 0;
    _isRewardedLoaded = true;
    // The placement is that of the latest accepted request, not of a future one that will use this
    // advert.
    OVAnalytics::NewAdEvent(AdAction::Loaded, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
}

void OVMax::OnRewardedLoadFailed() {
    // Counts separately from the interstitial attempts, so trouble with one format does not
    // lengthen the other's waits.
    _rewardedRetryAttempt = Increment(_rewardedRetryAttempt);
    StartRoutine(WaitToLoadRewarded(RetryDelaySeconds(_rewardedRetryAttempt)));
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, kSdkShortName, _rewardedPlacementName);
    // A pending caller's advert was loaded and is on its way to the screen or has played: a
    // failed reload says nothing about it (after the close it would take the reward away).
}

void OVMax::OnRewardedDisplayed(const AdNetworkAdInfo& info) {
    // Ties the pending caller to the advert on screen; OnRewardReceived compares a reward's
    // creative with this one.
    if (hasPendingRewarded()) rewardedCreative_ = info.creativeIdentifier;
    // The older entry must be moved down before the new one is written. After adverts A, B and C
    // the array holds C and B, and a late reward for A is no longer found.
    shownRewarded_[1] = std::move(shownRewarded_[0]);
    shownRewarded_[0] = {info.creativeIdentifier, _rewardedPlacementName};
    OVAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
    _timeSinceLastAd = 0.0f;
}

void OVMax::OnRewardedDisplayFailed(const AdNetworkAdInfo& info) {
    LoadRewardedAd();
    OVAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
    // An advert that never appeared can earn nothing, so the caller hears the failure now instead
    // of waiting for a close.
    AnswerPendingRewarded(OVAdStatus::kFail);
}

void OVMax::OnRewardedClicked(const AdNetworkAdInfo& info) {
    OVAnalytics::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, info.networkName, _rewardedPlacementName);
}

// The outcome waits for both the close and the reward; a reward not come by the close may still
// come for a moment.
void OVMax::OnRewardedHidden() {
    // The next load starts on every close, whether or not a caller is waiting.
    LoadRewardedAd();
    _timeSinceLastAd = 0.0f;
    // A repeated close stops here, so it cannot start a second wait or answer twice.
    if (!hasPendingRewarded() || rewardedClosed_) return;
    rewardedClosed_ = true;
    // Reward first, then close: answered here at once. Close first, then reward within the second:
    // OnRewardReceived answers. Close and no reward: the routine answers fail.
    if (rewardEarned_) AnswerPendingRewarded(OVAdStatus::kSuccess);
    else StartRoutine(WaitForRewardAfterClose(rewardedAdvert_));
}

// Reports every reward, but credits the pending caller only for its own advert.
void OVMax::OnRewardReceived(const AdNetworkAdInfo& info) {
    std::string placement = _rewardedPlacementName;
    // Newest first, so a creative shown twice in a row is reported under its latest placement.
    // Slots not yet filled have an empty creative and are passed over; with no match, the latest
    // request's placement stands.
    for (const ShownRewarded& shown : shownRewarded_)
        if (!shown.creative.empty() && shown.creative == info.creativeIdentifier) {
            placement = shown.placement;
            break;
        }
    OVAnalytics::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, info.networkName, placement);
    _timeSinceLastAd = 0.0f;
    // These checks come after the report, so a late or repeated reward still reaches analytics
    // without paying a caller it does not belong to.
    if (!hasPendingRewarded() || rewardEarned_ || info.creativeIdentifier != rewardedCreative_) return;
    rewardEarned_ = true;
    // If the advert is still open, the answer is left to OnRewardedHidden, which finds
    // rewardEarned_ set.
    if (rewardedClosed_) AnswerPendingRewarded(OVAdStatus::kSuccess);
}

// ---- Banner ------------------------------------------------------------------------------------

void OVMax::OnBannerLoaded(const AdNetworkAdInfo& info) {
    _isBannerLoaded = true;
    OVAnalytics::NewAdEvent(AdAction::Loaded, AdType::Banner, info.networkName, kBannerPlacement);
    // A load while the banner is on screen means new content is being shown, so it counts as
    // another show.
    if (_isBannerShowing) OVAnalytics::NewAdEvent(AdAction::Show, AdType::Banner, info.networkName, kBannerPlacement);
    // Carries out a show request that came before the banner was loaded. When the banner is
    // already up, ShowBannerAd returns without doing anything.
    if (_showBannerAsked) ShowBannerAd();
}

void OVMax::ShowBannerAd() {
    Log("Show Banner Ad");
    if (_isBannerShowing) return;
    // Noted before the loaded check, so a request that comes too early is remembered until
    // OnBannerLoaded.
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
    // Without this, the next banner load would bring the hidden banner back.
    _showBannerAsked = false;
    _isBannerShowing = false;
}

// Writes the state under its member names, with callbacks given as counts. The closed and earned
// flags of a pending rewarded advert are not included.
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
    out.Field("_rewardedCallback", hasPendingRewarded() ? 1 : 0);  // callbacks pending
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

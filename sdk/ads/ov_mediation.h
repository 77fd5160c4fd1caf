// The hub through which the game asks for adverts: a rewarded advert, an interstitial, or the
// banner. It has no logic of its own: each call raises one of its events, and the ad module that
// subscribed to it shows the advert and answers through the caller's callback (see ov_ad_texts.h
// for the statuses). With no ad module subscribed every request vanishes and no callback is ever
// called, so callers never wait for one. The ad module also raises the revenue events here.
//
// Main thread only; handlers run synchronously in subscription order (see OVEvent for
// subscribing and unsubscribing while an event is raised). The hub is a module of the runtime:
// its subscriptions live as long as the runtime does, and a fresh runtime (every test makes one)
// starts with none. A request made while no runtime exists vanishes like one nobody hears.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"
#include "sdk/ads/ov_ad_info.h"
#include "sdk/tools/ov_event.h"

namespace pw {

// The answer to a show request: (status, argString, argInt), the last two being the request's
// own values handed back unchanged. An empty one is allowed where a caller wants no answer.
using OVAdCallback = std::function<void(const std::string& status, const std::string& argString, int32_t argInt)>;

// (callback, placement name, argString, argInt)
using OVShowEvent = OVEvent<const OVAdCallback&, const std::string&, const std::string&, int32_t>;
// (ad type text, impression)
using OVRevenueEvent = OVEvent<const std::string&, const OVadInfo&>;

// One show request as the hub passed it on: numbered in the order made, with its placement.
struct OVAdRequest {
    enum class Kind : uint8_t { Interstitial, Rewarded };
    uint64_t serial = 0;
    Kind kind = Kind::Rewarded;
    std::string placement;
};

class OVMediation final : public RuntimeModule {
public:
    // The current runtime's hub, made on first use.
    static OVMediation& Get() { return Runtime::Current().Module<OVMediation>(); }
    // The same, or null when no runtime exists or nobody has used the hub yet.
    static OVMediation* Find() { return Runtime::Exists() ? Runtime::Current().FindModule<OVMediation>() : nullptr; }

    OVEvent<> Initialisation;
    // Raised after Initialisation; holds at most one handler: subscribing replaces it.
    OVEvent<> InitializeAds{OVEventPolicy::SingleHandler};
    OVShowEvent ShowInter;
    OVShowEvent ShowRV;
    OVEvent<> ShowBan;
    OVEvent<> HideBan;

    OVRevenueEvent OnBannerAdRevenuePaidEvent;
    OVRevenueEvent OnInterAdRevenuePaidEvent;
    OVRevenueEvent OnRewardedAdRevenuePaidEvent;
    OVRevenueEvent OnCrosspromoAdRevenuePaidEvent;
    OVRevenueEvent OnMrecAdRevenuePaidEvent;
    OVRevenueEvent OnRvInterAdRevenuePaidEvent;

    // For whoever keeps account of what the game was told (the sim's report), nothing the ad
    // module needs: each show request as it arrives, before the ad module hears it, and each
    // answer its callback receives, right after the callback has run: (request, status, whether
    // it came at once, inside the request). A request without a callback is told nothing, so it
    // has no answers.
    OVEvent<const OVAdRequest&> Requested;
    OVEvent<const OVAdRequest&, const std::string&, bool> Answered;

    // The requests, to the current runtime's hub. Initialize raises Initialisation, then
    // InitializeAds.
    static void Initialize();
    static void ShowRewarded(const OVAdCallback& RVCallback, const std::string& rewardedPlacementName,
                             const std::string& callbackArgsString, int32_t callbackArgsInt);
    // The callback may be empty (a request whose outcome the caller ignores).
    static void ShowInterstial(const OVAdCallback& InterCallback, const std::string& interstitalPlacementName,
                               const std::string& callbackArgsString, int32_t callbackArgsInt);
    static void ShowBanner();
    static void HideBanner();

private:
    // The callback the ad module gets: the caller's, then the Answered event.
    OVAdCallback Told(const OVAdCallback& callback, const OVAdRequest& request);

    uint64_t requests_ = 0;
    uint64_t inRequest_ = 0;  // the request whose show event is being raised
};

}  // namespace pw

// A small ad module for tests. It subscribes to the mediation hub's requests and answers them
// the way an ad module does by the call contract:
//   rewarded, advert ready:      "succeeded" at once; later GrantReward ("success") or
//                                CloseRewardedWithoutReward ("fail") reaches every pending callback
//   interstitial, advert ready:  nothing at once; later DisplayInterstitial ("success") or
//                                FailInterstitialDisplay ("fail")
//   no advert ready:             "fail" at once
// Later outcomes carry the arguments of the most recent request of that kind, and clear the
// pending callbacks. It records every request it receives with the game time it arrived.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"

namespace pw::test {

class FakeAdModule {
public:
    struct Request {
        std::string placement;
        std::string argString;
        int32_t argInt;
        bool hasCallback;
        Ticks at;  // frame time when it arrived (0 without a runtime)
    };

    bool interstitialReady = true;
    bool rewardedReady = true;
    std::vector<Request> interstitials, rewardeds;
    int bannerShows = 0, bannerHides = 0;

    FakeAdModule() {
        inter_ = OVMediation::Get().ShowInter.Subscribe(
            [this](const OVAdCallback& callback, const std::string& placement, const std::string& s, int32_t i) {
                OnInterstitial(callback, placement, s, i);
            });
        rv_ = OVMediation::Get().ShowRV.Subscribe(
            [this](const OVAdCallback& callback, const std::string& placement, const std::string& s, int32_t i) {
                OnRewarded(callback, placement, s, i);
            });
        show_ = OVMediation::Get().ShowBan.Subscribe([this] { ++bannerShows; });
        hide_ = OVMediation::Get().HideBan.Subscribe([this] { ++bannerHides; });
    }
    ~FakeAdModule() {
        // A hub that went with its runtime took the subscriptions along.
        if (OVMediation* hub = OVMediation::Find()) {
            hub->ShowInter.Unsubscribe(inter_);
            hub->ShowRV.Unsubscribe(rv_);
            hub->ShowBan.Unsubscribe(show_);
            hub->HideBan.Unsubscribe(hide_);
        }
    }
    FakeAdModule(const FakeAdModule&) = delete;
    FakeAdModule& operator=(const FakeAdModule&) = delete;

    bool HasPendingInterstitial() const { return pendingInter_.has_value(); }
    void DisplayInterstitial() { AnswerInterstitial(OVAdStatus::kSuccess); }
    void FailInterstitialDisplay() { AnswerInterstitial(OVAdStatus::kFail); }
    void GrantReward() { AnswerRewarded(OVAdStatus::kSuccess); }
    void CloseRewardedWithoutReward() { AnswerRewarded(OVAdStatus::kFail); }

private:
    static Ticks Now() { return Runtime::Exists() ? Runtime::Current().frameTimeTicks() : 0; }
    static void Call(const OVAdCallback& callback, const char* status, const std::string& s, int32_t i) {
        if (callback) callback(status, s, i);
    }

    void OnInterstitial(const OVAdCallback& callback, const std::string& placement, const std::string& s, int32_t i) {
        interstitials.push_back({placement, s, i, static_cast<bool>(callback), Now()});
        if (!interstitialReady) return Call(callback, OVAdStatus::kFail, s, i);
        pendingInter_ = callback;
        interArgs_ = {s, i};
    }
    void OnRewarded(const OVAdCallback& callback, const std::string& placement, const std::string& s, int32_t i) {
        rewardeds.push_back({placement, s, i, static_cast<bool>(callback), Now()});
        if (!rewardedReady) return Call(callback, OVAdStatus::kFail, s, i);
        Call(callback, OVAdStatus::kSucceeded, s, i);
        pendingRv_.push_back(callback);
        rvArgs_ = {s, i};
    }
    void AnswerInterstitial(const char* status) {
        if (!pendingInter_) return;
        const OVAdCallback callback = std::move(*pendingInter_);
        pendingInter_.reset();
        Call(callback, status, interArgs_.first, interArgs_.second);
    }
    void AnswerRewarded(const char* status) {
        const std::vector<OVAdCallback> callbacks = std::exchange(pendingRv_, {});
        for (const OVAdCallback& callback : callbacks) Call(callback, status, rvArgs_.first, rvArgs_.second);
    }

    OVSubscription inter_, rv_, show_, hide_;
    std::optional<OVAdCallback> pendingInter_;
    std::pair<std::string, int32_t> interArgs_;
    std::vector<OVAdCallback> pendingRv_;
    std::pair<std::string, int32_t> rvArgs_;
};

}  // namespace pw::test

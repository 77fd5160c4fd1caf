// A small ad module for tests. It subscribes to the mediation hub's requests and answers them
// the way an ad module does by the call contract:
//   rewarded, advert ready:      "succeeded" at once (the passed callback only); later
//                                GrantReward ("success") or CloseRewardedWithoutReward ("fail")
//   interstitial, advert ready:  nothing at once; later DisplayInterstitial ("success") or
//                                FailInterstitialDisplay ("fail")
//   no advert ready:             "fail" at once to the passed callback, and every pending callback
//                                of that kind is dropped unanswered
// Requests of one kind made before an outcome combine: the later outcome reaches every pending
// callback (an empty one adds nothing), with the arguments of the most recent request of that
// kind, and then clears them. It records every request it receives with the game time it arrived.
#pragma once

#include <cstdint>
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

    bool HasPendingInterstitial() const { return !pendingInter_.empty(); }
    bool HasPendingRewarded() const { return !pendingRv_.empty(); }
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
        Queue(pendingInter_, interArgs_, callback, s, i);
        if (!interstitialReady) return Refuse(pendingInter_, callback, s, i);
    }
    void OnRewarded(const OVAdCallback& callback, const std::string& placement, const std::string& s, int32_t i) {
        rewardeds.push_back({placement, s, i, static_cast<bool>(callback), Now()});
        Queue(pendingRv_, rvArgs_, callback, s, i);
        if (!rewardedReady) return Refuse(pendingRv_, callback, s, i);
        Call(callback, OVAdStatus::kSucceeded, s, i);
    }
    // The callback joins the pending ones of its kind and the arguments become the kind's own,
    // before readiness is asked, as the module does.
    static void Queue(std::vector<OVAdCallback>& pending, std::pair<std::string, int32_t>& args,
                        const OVAdCallback& callback, const std::string& s, int32_t i) {
        if (callback) pending.push_back(callback);
        args = {s, i};
    }
    static void Refuse(std::vector<OVAdCallback>& pending, const OVAdCallback& callback, const std::string& s, int32_t i) {
        Call(callback, OVAdStatus::kFail, s, i);
        pending.clear();
    }
    void AnswerInterstitial(const char* status) { Answer(pendingInter_, interArgs_, status); }
    void AnswerRewarded(const char* status) { Answer(pendingRv_, rvArgs_, status); }
    static void Answer(std::vector<OVAdCallback>& pending, const std::pair<std::string, int32_t>& args, const char* status) {
        // A callback may make a new request of the same kind: it waits for the next outcome.
        const std::vector<OVAdCallback> callbacks = std::exchange(pending, {});
        for (const OVAdCallback& callback : callbacks) Call(callback, status, args.first, args.second);
    }

    OVSubscription inter_, rv_, show_, hide_;
    std::vector<OVAdCallback> pendingInter_;
    std::pair<std::string, int32_t> interArgs_;
    std::vector<OVAdCallback> pendingRv_;
    std::pair<std::string, int32_t> rvArgs_;
};

}  // namespace pw::test

// What an automatic player's run did, gathered while it runs, for the sim report.
//
// The delivery loop is followed by the report the plain sim uses (swipes, payouts, levels won);
// game events are heard on the game's own channels (a watcher object that survives level loads),
// advert traffic on the mediation hub (requests by placement, paid impressions and their revenue),
// progress from the stored settings a player's progress lives in. The player tells it what it
// tapped, so purchases carry the price that was on the button. Sampled after every frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/delivery_report.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "sdk/ads/ov_event.h"

namespace pw {

class OVMediation;
class SimChannelCounter;

class SimRecorder {
public:
    explicit SimRecorder(Runtime& runtime);
    ~SimRecorder();
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    // After each frame, at game time `seconds`.
    void Sample(Runtime& runtime, double seconds);

    // The player tapped an upgrade button showing `price` ("$" text) or a free offer (price 0).
    void UpgradeTapped(const std::string& button, std::int64_t price, bool free, double seconds);
    void MergeTapped(double seconds) { merges_.push_back(seconds); }
    void Tapped(const std::string& what) { ++taps_[what]; }

    std::int64_t money() const { return lastMoney_; }
    std::int32_t level() const { return lastLevel_; }
    std::int64_t pops() const;
    std::int64_t lowestMoney() const { return lowestMoney_; }
    // Money paid for upgrades so far, counting taps on a price whose purchase is not yet seen
    // (so that money plus this never undercounts what was earned).
    std::int64_t spentSoFar() const;

    nlohmann::ordered_json ToJson() const;

private:
    struct Purchase {
        double at;
        std::string upgrade;
        std::int64_t price;
        bool free;
    };
    struct PendingTap {
        std::string upgrade;
        std::int64_t price;
        bool free;
        double at;
        std::int64_t upgradesBefore;
        int framesLeft;
    };
    // Advert traffic is tallied as it comes, not kept call by call: a game day brings tens of
    // thousands of banner impressions and rewarded requests, and the report gives only their
    // counts by placement. Only the interstitials' moments are kept (a few an hour).
    struct PlacementTally {
        std::string placement;
        std::string kind;  // of the first request or impression seen for it
        std::int64_t requests = 0;
        std::int64_t paidImpressions = 0;
    };
    PlacementTally& TallyOf(const std::string& placement, const std::string& kind);

    Ref<SimChannelCounter> counter_;
    OVMediation* hub_ = nullptr;  // a module of the runtime, which outlives this recorder
    std::vector<std::pair<double, std::int64_t>> moneyOverTime_;
    DeliveryReport delivery_;  // swipes, box payouts, levels won
    std::int32_t firstLevel_ = 0;  // levels passed when the run began
    std::vector<Purchase> purchases_;
    std::vector<PendingTap> pending_;
    std::vector<double> merges_;
    std::vector<PlacementTally> placements_;  // in the order first seen
    std::vector<double> interstitialRequests_, interstitialsShown_;
    double revenue_ = 0.0;
    std::map<std::string, std::int64_t> taps_;
    std::vector<OVSubscription> subscriptions_;
    double now_ = 0.0;
    double nextMoneySample_ = 0.0;
    std::int64_t lastMoney_ = 0;
    std::int64_t lowestMoney_ = 0;
    std::int32_t lastLevel_ = -1;
    double cooldown_ = 0.0;  // the interstitial pacing's wait after an advert, as the scene has it
    bool sampled_ = false;
};

}  // namespace pw

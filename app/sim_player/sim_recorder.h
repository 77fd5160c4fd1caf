// What an automatic player's run did, gathered while it runs, for the sim report.
//
// The delivery loop is followed by the report the plain sim uses (swipes, payouts, levels won);
// game events are heard on the game's own channels (a watcher object that survives level loads),
// adverts by the sim's advert report (what became of each request, by placement), progress from
// the stored settings a player's progress lives in. The player tells it what it tapped, so
// purchases carry the price that was on the button; a free upgrade is a purchase at price 0 once
// the advert it asked for has paid its reward. Sampled after every frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_ads_report.h"
#include "content/scenes/delivery_report.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace pw {

class SimChannelCounter;

class SimRecorder {
public:
    explicit SimRecorder(Runtime& runtime);
    ~SimRecorder();
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    // After each frame, at game time `seconds`.
    void Sample(Runtime& runtime, double seconds);

    // The player tapped an upgrade button showing `price` ("$" text) or a free offer (price 0,
    // paid for by the rewarded advert the button asks for under its own name as the placement).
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
        bool advert;  // paid for by watching a rewarded advert
    };
    struct PendingTap {
        std::string upgrade;
        std::int64_t price;
        bool free;
        double at;
        std::size_t requestsBefore;  // advert requests heard before the tap
        int framesLeft;
    };
    // Whether a pending tap has become purchases (added here), came to nothing, or still waits;
    // `announced` is the upgrade steps announced in this frame that no tap has claimed yet.
    bool Settle(PendingTap& tap, std::int64_t& announced);

    Ref<SimChannelCounter> counter_;
    SimAdsReport ads_;
    std::vector<std::pair<double, std::int64_t>> moneyOverTime_;
    DeliveryReport delivery_;  // swipes, box payouts, levels won
    std::int32_t firstLevel_ = 0;  // levels passed when the run began
    std::vector<Purchase> purchases_;
    std::vector<PendingTap> pending_;
    std::vector<double> merges_;
    std::map<std::string, std::int64_t> taps_;
    double now_ = 0.0;
    double nextMoneySample_ = 0.0;
    std::int64_t lastMoney_ = 0;
    std::int64_t lowestMoney_ = 0;
    std::int32_t lastLevel_ = -1;
    std::int64_t upgradesSeen_ = 0;  // upgrade announcements up to the last sample
    bool sampled_ = false;
};

}  // namespace pw

#include "app/sim_player/sim_recorder.h"

#include <algorithm>
#include <string_view>

#include "content/scenes/channel_names.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/ads/interstial_manager.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/stored_keys.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

// Counts the game's announcements heard on its channels, through every level load.
class SimChannelCounter : public Component {
public:
    std::int64_t pops = 0;
    std::int64_t upgrades = 0;
    std::int64_t dailyRewards = 0;
    void Popped() { ++pops; }
    void UpgradeMade() { ++upgrades; }
    void DailyRewardClaimed() { ++dailyRewards; }
};

namespace {

// Money is sampled this often in game seconds for the money curve (and at the end).
constexpr double kMoneySampleSeconds = 10.0;
// A purchase shows as an upgrade announcement within this many frames of the tap.
constexpr int kPurchaseFrames = 3;

template <class Listener, class Channel>
void Listen(GameObject& object, Channel& channel, SimChannelCounter& counter, void (SimChannelCounter::*method)()) {
    auto& listener = object.AddComponent<Listener>();
    listener.Event = &channel;
    listener.Response.AddNoArgs(Ref<SimChannelCounter>(counter), method);
}

std::vector<OVRevenueEvent*> RevenueEvents(OVMediation& hub) {
    return {&hub.OnBannerAdRevenuePaidEvent, &hub.OnInterAdRevenuePaidEvent, &hub.OnRewardedAdRevenuePaidEvent,
            &hub.OnCrosspromoAdRevenuePaidEvent, &hub.OnMrecAdRevenuePaidEvent, &hub.OnRvInterAdRevenuePaidEvent};
}

double Rounded(double seconds) { return static_cast<double>(static_cast<std::int64_t>(seconds * 1000.0 + 0.5)) / 1000.0; }

}  // namespace

SimRecorder::SimRecorder(Runtime& runtime) {
    GameObject& object = GameObject::Create("Sim Player Watch");
    object.SetActive(false);  // wired first, then woken, so the listeners register with their channels
    SimChannelCounter& counter = object.AddComponent<SimChannelCounter>();
    ChannelRegistry& channels = GameAssets::Get().channels;
    Listen<Vector3EventListener>(object, channels.Get<Vector3Event>(content::channels::kPopped), counter,
                                 &SimChannelCounter::Popped);
    Listen<VoidEventListener>(object, channels.Get<VoidEvent>(content::channels::kUpgradeMade), counter,
                              &SimChannelCounter::UpgradeMade);
    Listen<FloatEventListener>(object, channels.Get<FloatEvent>(content::channels::kDailyRewardClaimed), counter,
                               &SimChannelCounter::DailyRewardClaimed);
    object.SetActive(true);
    runtime.DontDestroyOnLoad(object);
    counter_ = Ref<SimChannelCounter>(counter);

    // Observers only: they see each request and leave answering to the ad module, if any.
    OVMediation& hub = runtime.Module<OVMediation>();
    hub_ = &hub;
    auto request = [this](const char* kind) {
        return [this, kind](const OVAdCallback&, const std::string& placement, const std::string&, int32_t) {
            ++TallyOf(placement, kind).requests;
            if (std::string_view(kind) == "interstitial") interstitialRequests_.push_back(now_);
        };
    };
    subscriptions_.push_back(hub.ShowRV.Subscribe(request("rewarded")));
    subscriptions_.push_back(hub.ShowInter.Subscribe(request("interstitial")));
    auto paid = [this](const std::string& adType, const OVadInfo& info) {
        ++TallyOf(info.Placement(), adType).paidImpressions;
        revenue_ += info.Revenue();
        if (adType.find("nter") != std::string::npos) interstitialsShown_.push_back(now_);
    };
    for (OVRevenueEvent* event : RevenueEvents(hub)) subscriptions_.push_back(event->Subscribe(paid));
}

SimRecorder::~SimRecorder() {
    hub_->ShowRV.Unsubscribe(subscriptions_[0]);
    hub_->ShowInter.Unsubscribe(subscriptions_[1]);
    std::size_t i = 2;
    for (OVRevenueEvent* event : RevenueEvents(*hub_)) event->Unsubscribe(subscriptions_[i++]);
}

std::int64_t SimRecorder::pops() const { return counter_ ? counter_->pops : 0; }

void SimRecorder::Sample(Runtime& runtime, double seconds) {
    now_ = seconds;
    const PlayerPrefs& prefs = PlayerPrefs::Current();
    lastMoney_ = prefs.GetInt(keys::kMoney);
    if (!sampled_ || lastMoney_ < lowestMoney_) lowestMoney_ = lastMoney_;
    if (!sampled_) firstLevel_ = prefs.GetInt(keys::kLevel);
    lastLevel_ = prefs.GetInt(keys::kLevel);
    delivery_.Sample(runtime);
    if (seconds >= nextMoneySample_) {
        moneyOverTime_.emplace_back(Rounded(seconds), lastMoney_);
        nextMoneySample_ += kMoneySampleSeconds;
    }
    const std::int64_t upgrades = counter_ ? counter_->upgrades : 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (upgrades > it->upgradesBefore) {
            purchases_.push_back({it->at, it->upgrade, it->price, it->free});
            it = pending_.erase(it);
        } else if (--it->framesLeft <= 0) {
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (const InterstialManager* pacing = InterstialManager::instance.get()) cooldown_ = pacing->actionWait.seconds();
    sampled_ = true;
}

std::int64_t SimRecorder::spentSoFar() const {
    std::int64_t spent = 0;
    for (const Purchase& p : purchases_) spent += p.price;
    for (const PendingTap& p : pending_) spent += p.price;
    return spent;
}

void SimRecorder::UpgradeTapped(const std::string& button, std::int64_t price, bool free, double seconds) {
    pending_.push_back({button, price, free, Rounded(seconds), counter_ ? counter_->upgrades : 0, kPurchaseFrames});
}

SimRecorder::PlacementTally& SimRecorder::TallyOf(const std::string& placement, const std::string& kind) {
    for (PlacementTally& t : placements_)
        if (t.placement == placement) return t;
    return placements_.emplace_back(PlacementTally{placement, kind, 0, 0});
}

nlohmann::ordered_json SimRecorder::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json money = Json::array();
    for (const auto& [at, value] : moneyOverTime_) money.push_back({{"t", at}, {"money", value}});
    if (moneyOverTime_.empty() || moneyOverTime_.back().first < Rounded(now_))
        money.push_back({{"t", Rounded(now_)}, {"money", lastMoney_}});

    // Levels are numbered from 1: the n-th won in this run is the one after those passed before.
    Json levelsWon = Json::array();
    for (std::size_t i = 0; i < delivery_.levelsWon().size(); ++i)
        levelsWon.push_back({{"level", firstLevel_ + static_cast<std::int32_t>(i) + 1}, {"t", Rounded(delivery_.levelsWon()[i])}});

    Json purchases = Json::array();
    for (const Purchase& p : purchases_)
        purchases.push_back({{"t", p.at}, {"upgrade", p.upgrade}, {"price", p.price}, {"free", p.free}});

    Json merges = Json::array();
    for (double at : merges_) merges.push_back(Rounded(at));

    Json byPlacement = Json::object();
    for (const PlacementTally& t : placements_)
        byPlacement[t.placement] = {{"kind", t.kind}, {"requests", t.requests}, {"paidImpressions", t.paidImpressions}};
    // Moments and the gaps between them.
    auto moments = [](const std::vector<double>& at, Json& times, Json& gaps) {
        times = Json::array();
        gaps = Json::array();
        for (std::size_t i = 0; i < at.size(); ++i) {
            times.push_back(Rounded(at[i]));
            if (i > 0) gaps.push_back(Rounded(at[i] - at[i - 1]));
        }
    };
    Json interstitialRequests, requestGaps, shown, gaps;
    moments(interstitialRequests_, interstitialRequests, requestGaps);
    moments(interstitialsShown_, shown, gaps);
    Json taps = Json::object();
    for (const auto& [what, count] : taps_) taps[what] = count;

    Json out;
    out["moneyOverTime"] = money;
    out["lowestMoney"] = lowestMoney_;
    out["pops"] = pops();
    out["levelsWon"] = levelsWon;
    out["delivery"] = delivery_.ToJson();
    out["purchases"] = purchases;
    out["merges"] = merges;
    out["dailyRewardsClaimed"] = counter_ ? counter_->dailyRewards : 0;
    out["taps"] = taps;
    out["adverts"] = {{"byPlacement", byPlacement},
                      {"interstitialRequests", interstitialRequests},
                      {"interstitialRequestGaps", requestGaps},
                      {"interstitialsShown", shown},
                      {"interstitialGaps", gaps},
                      {"interstitialCooldown", cooldown_},
                      {"revenue", revenue_}};
    return out;
}

}  // namespace pw

#include "app/sim_player/sim_recorder.h"

#include <algorithm>

#include "app/report_seconds.h"
#include "content/scenes/channel_names.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/sim_channel_counter.h"
#include "game/foundation/stored_keys.h"

namespace pw {

namespace {

// Money is sampled this often in game seconds for the money curve (and at the end).
constexpr double kMoneySampleSeconds = 10.0;
// A purchase shows as an upgrade announcement within this many frames of the tap; a free
// upgrade's advert request is heard within as many.
constexpr int kPurchaseFrames = 3;

template <class Listener, class Channel>
void Listen(GameObject& object, Channel& channel, SimChannelCounter& counter, void (SimChannelCounter::*method)()) {
    auto& listener = object.AddComponent<Listener>();
    listener.Event = &channel;
    listener.Response.AddNoArgs(Ref<SimChannelCounter>(counter), method);
}

}  // namespace

SimRecorder::SimRecorder(Runtime& runtime) : ads_(runtime) {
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
}

SimRecorder::~SimRecorder() = default;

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
        moneyOverTime_.emplace_back(ReportSeconds(seconds), lastMoney_);
        nextMoneySample_ += kMoneySampleSeconds;
    }
    const std::int64_t upgrades = counter_ ? counter_->upgrades : 0;
    std::int64_t announced = upgrades - upgradesSeen_;
    upgradesSeen_ = upgrades;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (Settle(*it, announced)) it = pending_.erase(it);
        else ++it;
    }
    sampled_ = true;
}

bool SimRecorder::Settle(PendingTap& tap, std::int64_t& announced) {
    // One purchase is one upgrade step, announced in the frame it is made; a dispenser's also
    // announces the dispenser it places, so the frame's announcements all go to the one tap.
    if (!tap.free) {
        if (announced > 0) {
            announced = 0;
            purchases_.push_back({tap.at, tap.upgrade, tap.price, false, false});
            return true;
        }
        return --tap.framesLeft <= 0;
    }
    // The button asks for a rewarded advert under its own name and makes its step in the frame
    // its callback hears "success" (once per advert: every upgrade button's reward runs once).
    const std::vector<SimAdsReport::Request>& requests = ads_.requests();
    for (std::size_t i = tap.requestsBefore; i < requests.size(); ++i) {
        const SimAdsReport::Request& r = requests[i];
        if (r.kind != SimAdsReport::Kind::Rewarded || r.placement != tap.upgrade) continue;
        if (r.outcome == SimAdsReport::Outcome::Pending) return false;
        if (r.outcome != SimAdsReport::Outcome::Shown) return true;  // no advert: no upgrade
        if (!r.paidAt) return r.told;  // told "fail": no upgrade
        if (announced > 0) purchases_.push_back({*r.paidAt, tap.upgrade, 0, true, true});
        announced = 0;
        return true;
    }
    return --tap.framesLeft <= 0;  // the tap never reached the button
}

std::int64_t SimRecorder::spentSoFar() const {
    std::int64_t spent = 0;
    for (const Purchase& p : purchases_) spent += p.price;
    for (const PendingTap& p : pending_) spent += p.price;
    return spent;
}

void SimRecorder::UpgradeTapped(const std::string& button, std::int64_t price, bool free, double seconds) {
    pending_.push_back({button, price, free, ReportSeconds(seconds), ads_.requests().size(), kPurchaseFrames});
}

nlohmann::ordered_json SimRecorder::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json money = Json::array();
    for (const auto& [at, value] : moneyOverTime_) money.push_back({{"t", at}, {"money", value}});
    if (moneyOverTime_.empty() || moneyOverTime_.back().first < ReportSeconds(now_))
        money.push_back({{"t", ReportSeconds(now_)}, {"money", lastMoney_}});

    // Levels are numbered from 1: the n-th won in this run is the one after those passed before.
    Json levelsWon = Json::array();
    for (std::size_t i = 0; i < delivery_.levelsWon().size(); ++i)
        levelsWon.push_back({{"level", firstLevel_ + static_cast<std::int32_t>(i) + 1}, {"t", ReportSeconds(delivery_.levelsWon()[i])}});

    // A free upgrade is settled when its advert pays, after paid purchases tapped meanwhile.
    std::vector<Purchase> inOrder = purchases_;
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const Purchase& a, const Purchase& b) { return a.at < b.at; });
    Json purchases = Json::array();
    for (const Purchase& p : inOrder)
        purchases.push_back({{"t", p.at}, {"upgrade", p.upgrade}, {"price", p.price}, {"free", p.free}, {"advert", p.advert}});

    Json merges = Json::array();
    for (double at : merges_) merges.push_back(ReportSeconds(at));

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
    out["adverts"] = ads_.Report();
    return out;
}

}  // namespace pw

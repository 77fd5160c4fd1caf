#include "app/sim_ads_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/report_seconds.h"
#include "game/ads/interstial_manager.h"
#include "game/ads/interstial_placements.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_max.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;
using services::AdNetwork;
using services::AdNetworkAdInfo;
using services::AdNetworkError;
using services::AdNetworkReward;

// Revenue to a billionth, so sums of many impressions print as the amounts they are.
double Money(double revenue) { return std::round(revenue * 1e9) / 1e9; }

const char* KindName(SimAdsReport::Kind kind) {
    switch (kind) {
        case SimAdsReport::Kind::Interstitial: return "interstitial";
        case SimAdsReport::Kind::Rewarded: return "rewarded";
        case SimAdsReport::Kind::Banner: return "banner";
    }
    return "";
}

}  // namespace

SimAdsReport::SimAdsReport(Runtime& runtime) : runtime_(runtime) {
    OVMediation& hub = runtime.Module<OVMediation>();
    const OVSubscription asked = hub.Requested.Subscribe([this](const OVAdRequest& request) { Asked(request); });
    const OVSubscription told =
        hub.Answered.Subscribe([this](const OVAdRequest& request, const std::string& status, bool atOnce) {
            Told(request, status, atOnce);
        });
    const OVSubscription banner = hub.ShowBan.Subscribe([this] { ++bannerAsked_; });
    // The opening scene makes the network; advertising starts with the hub's initialisation,
    // and the network answers its first loads only frames later.
    const OVSubscription started = hub.Initialisation.Subscribe([this] { FindNetwork(); });
    // The hub is a module of the runtime, which outlives this report.
    unsubscribe_.push_back([&hub, asked, told, banner, started] {
        hub.Requested.Unsubscribe(asked);
        hub.Answered.Unsubscribe(told);
        hub.ShowBan.Unsubscribe(banner);
        hub.Initialisation.Unsubscribe(started);
    });
    FindNetwork();
}

void SimAdsReport::FindNetwork() {
    if (network_) return;
    if (AdNetwork* network = runtime_.FindObjectOfType<AdNetwork>()) ListenToNetwork(*network);
}

SimAdsReport::~SimAdsReport() {
    for (auto& undo : unsubscribe_) undo();
}

double SimAdsReport::Now() const { return ReportSeconds(TicksToSeconds(runtime_.frameTimeTicks())); }

void SimAdsReport::ListenToNetwork(AdNetwork& network) {
    network_ = Ref<AdNetwork>(network);
    const auto listen = [this](auto& event, auto handler) {
        const OVSubscription subscription = event.Subscribe(std::move(handler));
        // The network's events live as long as the network: taken back only while it does.
        unsubscribe_.push_back([owner = network_, &event, subscription] {
            if (owner) event.Unsubscribe(subscription);
        });
    };
    // Each event counted under its format, then handed to what it tells about a show.
    const auto counted = [this](const char* format, const char* event, auto then) {
        std::int64_t& count = networkEvents_[format][event];
        return [&count, then](const auto&... args) {
            ++count;
            then(args...);
        };
    };
    const auto nothing = [](const auto&...) {};
    const auto formats = {std::pair<Kind, AdNetwork::FullScreenEvents*>{Kind::Interstitial, &network.Interstitial},
                          std::pair<Kind, AdNetwork::FullScreenEvents*>{Kind::Rewarded, &network.Rewarded}};
    for (const auto& format : formats) {
        const Kind kind = format.first;
        const char* name = kind == Kind::Rewarded ? "REWARDED" : "INTER";
        AdNetwork::FullScreenEvents* events = format.second;
        listen(events->OnAdLoadedEvent, counted(name, "loaded", [this, kind](const std::string& unit, const AdNetworkAdInfo&) {
                   StateOf(kind).loadedUnit = unit;
               }));
        listen(events->OnAdLoadFailedEvent, counted(name, "loadFailed", nothing));
        listen(events->OnAdDisplayedEvent,
               counted(name, "displayed", [this, kind](const std::string&, const AdNetworkAdInfo& info) {
                   Answered(kind, true, info.creativeIdentifier);
               }));
        listen(events->OnAdDisplayFailedEvent,
               counted(name, "displayFailed", [this, kind](const std::string&, const AdNetworkError&, const AdNetworkAdInfo&) {
                   Answered(kind, false, "");
               }));
        listen(events->OnAdRevenuePaidEvent,
               counted(name, "revenuePaid", [this, kind](const std::string&, const AdNetworkAdInfo& info) {
                   if (Show* show = Latest(kind)) show->revenue += info.revenue;
               }));
        listen(events->OnAdClickedEvent, counted(name, "clicked", [this, kind](const std::string&, const AdNetworkAdInfo&) {
                   if (Show* show = Latest(kind)) ++show->clicks;
               }));
        listen(events->OnAdHiddenEvent, counted(name, "hidden", [this, kind](const std::string&, const AdNetworkAdInfo&) {
                   if (Show* show = Latest(kind)) show->closed = true;
               }));
    }
    // The reward may come after the close, even after the next advert is up: it goes to the
    // advert whose creative it names.
    listen(network.Rewarded.OnAdReceivedRewardEvent,
           counted("REWARDED", "rewardReceived", [this](const std::string&, const AdNetworkReward&, const AdNetworkAdInfo& info) {
               for (auto it = shows_.rbegin(); it != shows_.rend(); ++it)
                   if (it->kind == Kind::Rewarded && it->creative == info.creativeIdentifier) {
                       it->networkRewarded = true;
                       break;
                   }
           }));
    listen(network.Banner.OnAdLoadedEvent, counted("BANNER", "loaded", nothing));
    listen(network.Banner.OnAdLoadFailedEvent, counted("BANNER", "loadFailed", nothing));
    listen(network.Banner.OnAdExpandedEvent, counted("BANNER", "expanded", nothing));
    // Every paid banner impression is one banner shown, under the placement the ad module gives it.
    listen(network.Banner.OnAdRevenuePaidEvent, counted("BANNER", "revenuePaid", [this](const std::string&, const AdNetworkAdInfo& info) {
               Show show(Kind::Banner, OVMax::kBannerPlacement, Now());
               show.revenue = info.revenue;
               shows_.push_back(show);
           }));
    listen(network.Banner.OnAdClickedEvent, counted("BANNER", "clicked", [this](const std::string&, const AdNetworkAdInfo&) {
               for (auto it = shows_.rbegin(); it != shows_.rend(); ++it)
                   if (it->kind == Kind::Banner) {
                       ++it->clicks;
                       break;
                   }
           }));
}

// The ad module passes a request on to the network exactly when the network holds a loaded
// advert of that format (it loads one unit per format); until then it answers "not ready".
// Loaded stays true until the advert is on screen, so this reads the same whether the module
// heard the request before or after this report did.
void SimAdsReport::Asked(const OVAdRequest& asked) {
    const Kind kind = asked.kind == OVAdRequest::Kind::Rewarded ? Kind::Rewarded : Kind::Interstitial;
    bySerial_[asked.serial] = requests_.size();
    requests_.emplace_back(kind, asked.placement, Now());
    FormatState& state = StateOf(kind);
    const AdNetwork* network = network_.get();
    const bool ready = network && !state.loadedUnit.empty() &&
                       (kind == Kind::Rewarded ? network->IsRewardedAdReady(state.loadedUnit)
                                               : network->IsInterstitialReady(state.loadedUnit));
    if (!ready) {
        requests_.back().outcome = Outcome::NotReady;
        return;
    }
    state.forwarded.push_back(requests_.size() - 1);
}

// A "fail" at once is the module's refusal (no advert it could show now, or another caller
// waiting for its outcome): that request never reached the network, whatever the network's
// readiness said. A rewarded caller's "succeeded" only says the advert is on its way.
void SimAdsReport::Told(const OVAdRequest& told, const std::string& status, bool atOnce) {
    const auto found = bySerial_.find(told.serial);
    if (found == bySerial_.end()) return;
    Request& request = requests_[found->second];
    if (status == OVAdStatus::kSucceeded || request.told) return;
    request.told = true;
    if (atOnce && status == OVAdStatus::kFail && request.outcome == Outcome::Pending) {
        std::deque<std::size_t>& forwarded = StateOf(request.kind).forwarded;
        const auto it = std::find(forwarded.begin(), forwarded.end(), found->second);
        if (it != forwarded.end()) forwarded.erase(it);
        request.outcome = Outcome::NotReady;
    }
    if (status == OVAdStatus::kSuccess) request.paidAt = Now();
}

void SimAdsReport::Answered(Kind kind, bool displayed, const std::string& creative) {
    FormatState& state = StateOf(kind);
    if (state.forwarded.empty()) return;  // a show nobody asked the hub for (a test driving the network)
    Request& request = requests_[state.forwarded.front()];
    state.forwarded.pop_front();
    if (!displayed) {
        request.outcome = Outcome::Failed;
        return;
    }
    request.outcome = Outcome::Shown;
    request.show = shows_.size();
    state.latest = shows_.size();
    shows_.emplace_back(kind, request.placement, Now());
    shows_.back().creative = creative;
    shows_.back().request = static_cast<std::size_t>(&request - requests_.data());
}

SimAdsReport::Show* SimAdsReport::Latest(Kind kind) {
    const std::optional<std::size_t> latest = StateOf(kind).latest;
    return latest ? &shows_[*latest] : nullptr;
}

Json SimAdsReport::Report() const {
    struct Counts {
        Kind kind;
        std::int64_t asked = 0, notReady = 0, failed = 0, shown = 0, rewarded = 0, closed = 0, closedWithoutReward = 0,
                     networkRewardsNotReceived = 0, clicked = 0;
        double revenue = 0.0;
    };
    std::map<std::string, Counts> byPlacement;
    const auto entry = [&byPlacement](Kind kind, const std::string& placement) -> Counts& {
        return byPlacement.try_emplace(placement, Counts{kind}).first->second;
    };
    for (const Request& r : requests_) {
        Counts& c = entry(r.kind, r.placement);
        ++c.asked;
        c.notReady += r.outcome == Outcome::NotReady;
        c.failed += r.outcome == Outcome::Failed;
    }
    double revenue = 0.0;
    for (const Show& s : shows_) {
        Counts& c = entry(s.kind, s.placement);
        ++c.shown;
        const bool paid = s.request && requests_[*s.request].paidAt.has_value();
        c.rewarded += paid;
        c.closed += s.closed;
        c.closedWithoutReward += s.closed && !paid;
        c.networkRewardsNotReceived += s.networkRewarded && !paid;
        c.clicked += s.clicks;
        c.revenue += s.revenue;
        revenue += s.revenue;
    }
    Json placements = Json::object();
    for (const auto& [name, c] : byPlacement) {
        Json& p = placements[name];
        p["kind"] = KindName(c.kind);
        p["asked"] = c.kind == Kind::Banner ? bannerAsked_ : c.asked;
        if (c.kind != Kind::Banner) {
            p["notReady"] = c.notReady;
            p["failed"] = c.failed;
        }
        p["shown"] = c.shown;
        if (c.kind == Kind::Rewarded) {
            p["rewarded"] = c.rewarded;
            p["closedWithoutReward"] = c.closedWithoutReward;
            p["networkRewardsNotReceived"] = c.networkRewardsNotReceived;
        } else if (c.kind == Kind::Interstitial) {
            p["closed"] = c.closed;
        }
        p["clicked"] = c.clicked;
        p["revenue"] = Money(c.revenue);
    }

    // Interstitials from the moment they were on screen. All but the one on the way to the next
    // level are paced, so a gap before a paced one under the cool-down would be a pacing fault.
    Json shown = Json::array(), gaps = Json::array(), requestTimes = Json::array();
    const Show* previous = nullptr;
    for (const Show& s : shows_) {
        if (s.kind != Kind::Interstitial) continue;
        shown.push_back({{"t", s.at}, {"placement", s.placement}});
        if (previous)
            gaps.push_back({{"t", s.at},
                            {"gap", ReportSeconds(s.at - previous->at)},
                            {"placement", s.placement},
                            {"paced", s.placement != InterstialPlacements::kNextLevel}});
        previous = &s;
    }
    for (const Request& r : requests_)
        if (r.kind == Kind::Interstitial) requestTimes.push_back(r.at);
    const InterstialManager* pacing = InterstialManager::instance.get();

    Json report;
    report["byPlacement"] = placements;
    report["interstitialRequests"] = requestTimes;
    report["interstitialsShown"] = shown;
    report["interstitialGaps"] = gaps;
    report["interstitialCooldown"] = pacing ? pacing->actionWait.seconds() : InterstialManager::kCoolDownTimer;
    report["revenue"] = Money(revenue);
    if (const AdNetwork* network = network_.get()) {
        Json events = Json::object();
        for (const auto& [format, counts] : networkEvents_)
            for (const auto& [event, count] : counts) events[format][event] = count;
        report["network"] = {{"fillRate", std::round(network->settings.fillRate * 1e6) / 1e6},
                             {"impressions", network->impressions()},
                             {"clicks", network->clicks()},
                             {"events", events}};
    }
    return report;
}

}  // namespace pw

#include "app/sim_ads_report.h"

#include <cmath>
#include <map>
#include <utility>

#include "app/report_seconds.h"
#include "game/ads/interstial_manager.h"
#include "game/ads/interstial_placements.h"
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

// "show REWARDED unit-2" counts as "show REWARDED": the network's record by operation and format.
std::string CallKind(const std::string& call) {
    for (const char* verb : {"load ", "show ", "close ", "hide ", "create ", "click "}) {
        if (call.rfind(verb, 0) != 0) continue;
        const std::size_t format = call.find(' ');
        const std::size_t unit = call.find(' ', format + 1);
        return call.substr(0, unit);
    }
    return call;
}

}  // namespace

SimAdsReport::SimAdsReport(Runtime& runtime) : runtime_(runtime) {
    OVMediation& hub = runtime.Module<OVMediation>();
    const auto asked = [this](Kind kind) {
        return [this, kind](const OVAdCallback&, const std::string& placement, const std::string&, int32_t) {
            Asked(kind, placement);
        };
    };
    // The hub is a module of the runtime, which outlives this report.
    subscriptions_.emplace_back(hub.ShowInter, hub.ShowInter.Subscribe(asked(Kind::Interstitial)));
    subscriptions_.emplace_back(hub.ShowRV, hub.ShowRV.Subscribe(asked(Kind::Rewarded)));
    subscriptions_.emplace_back(hub.ShowBan, hub.ShowBan.Subscribe([this] { ++bannerAsked_; }));
    // The opening scene makes the network; advertising starts with the hub's initialisation,
    // and the network answers its first loads only frames later.
    subscriptions_.emplace_back(hub.Initialisation, hub.Initialisation.Subscribe([this] { FindNetwork(); }));
    FindNetwork();
}

void SimAdsReport::FindNetwork() {
    if (network_) return;
    if (AdNetwork* network = runtime_.FindObjectOfType<AdNetwork>()) ListenToNetwork(*network);
}

SimAdsReport::~SimAdsReport() { subscriptions_.clear(); }

double SimAdsReport::Now() const { return ReportSeconds(TicksToSeconds(runtime_.frameTimeTicks())); }

void SimAdsReport::ListenToNetwork(AdNetwork& network) {
    network_ = Ref<AdNetwork>(network);
    const auto listen = [this](auto& event, auto handler) {
        subscriptions_.emplace_back(network_, event, event.Subscribe(std::move(handler)));
    };
    const auto formats = {std::pair<Kind, AdNetwork::FullScreenEvents*>{Kind::Interstitial, &network.Interstitial},
                          std::pair<Kind, AdNetwork::FullScreenEvents*>{Kind::Rewarded, &network.Rewarded}};
    for (const auto& format : formats) {
        const Kind kind = format.first;
        AdNetwork::FullScreenEvents* events = format.second;
        listen(events->OnAdLoadedEvent, [this, kind](const std::string& unit, const AdNetworkAdInfo&) { StateOf(kind).loadedUnit = unit; });
        listen(events->OnAdDisplayedEvent, [this, kind](const std::string&, const AdNetworkAdInfo&) { Answered(kind, true); });
        listen(events->OnAdDisplayFailedEvent,
               [this, kind](const std::string&, const AdNetworkError&, const AdNetworkAdInfo&) { Answered(kind, false); });
        listen(events->OnAdRevenuePaidEvent, [this, kind](const std::string&, const AdNetworkAdInfo& info) {
            if (Show* show = Latest(kind)) show->revenue += info.revenue;
        });
        listen(events->OnAdClickedEvent, [this, kind](const std::string&, const AdNetworkAdInfo&) {
            if (Show* show = Latest(kind)) ++show->clicks;
        });
        listen(events->OnAdHiddenEvent, [this, kind](const std::string&, const AdNetworkAdInfo&) {
            if (Show* show = Latest(kind)) show->closed = true;
        });
    }
    // The reward may come after the close, so it goes to the latest rewarded advert displayed.
    listen(network.Rewarded.OnAdReceivedRewardEvent, [this](const std::string&, const AdNetworkReward&, const AdNetworkAdInfo&) {
        if (Show* show = Latest(Kind::Rewarded); show && !show->rewarded) {
            show->rewarded = true;
            show->rewardedAt = Now();
        }
    });
    // Every paid banner impression is one banner shown, under the placement the ad module gives it.
    listen(network.Banner.OnAdRevenuePaidEvent, [this](const std::string&, const AdNetworkAdInfo& info) {
        Show show(Kind::Banner, OVMax::kBannerPlacement, Now());
        show.revenue = info.revenue;
        shows_.push_back(show);
    });
    listen(network.Banner.OnAdClickedEvent, [this](const std::string&, const AdNetworkAdInfo&) {
        for (auto it = shows_.rbegin(); it != shows_.rend(); ++it)
            if (it->kind == Kind::Banner) {
                ++it->clicks;
                break;
            }
    });
}

// The ad module passes a request on to the network exactly when the network holds a loaded
// advert of that format (it loads one unit per format); until then it answers "not ready".
// Loaded stays true until the advert is on screen, so this reads the same whether the module
// heard the request before or after this report did.
void SimAdsReport::Asked(Kind kind, const std::string& placement) {
    requests_.emplace_back(kind, placement, Now());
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

void SimAdsReport::Answered(Kind kind, bool displayed) {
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
}

SimAdsReport::Show* SimAdsReport::Latest(Kind kind) {
    const std::optional<std::size_t> latest = StateOf(kind).latest;
    return latest ? &shows_[*latest] : nullptr;
}

Json SimAdsReport::Report() const {
    struct Counts {
        Kind kind;
        std::int64_t asked = 0, notReady = 0, failed = 0, shown = 0, rewarded = 0, closed = 0, closedWithoutReward = 0,
                     clicked = 0;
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
        c.rewarded += s.rewarded;
        c.closed += s.closed;
        c.closedWithoutReward += s.closed && !s.rewarded;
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
        Json calls = Json::object();
        std::map<std::string, std::int64_t> counted;
        for (const std::string& call : network->calls()) ++counted[CallKind(call)];
        for (const auto& [call, count] : counted) calls[call] = count;
        report["network"] = {{"fillRate", std::round(network->settings.fillRate * 1e6) / 1e6},
                             {"impressions", network->impressions()},
                             {"clicks", network->clicks()},
                             {"calls", calls}};
    }
    return report;
}

}  // namespace pw

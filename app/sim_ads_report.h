// The adverts' part of the `popworks sim` reports: what became of every advert the game asked
// for, by placement, and the interstitials shown with the gaps between them.
//
// It only listens. Requests, and every answer a caller's callback received, are heard on the
// mediation hub (which carries the placement); what the network did is heard on its own events,
// which carry no placement, so each is matched to its request here: a request the network could
// not serve at once was answered "not ready" (a rewarded caller hears "fail" at once); every
// other one reaches the network as a show, and the network answers the shows of a format in
// order, each with displayed or display-failed, at a later frame. A displayed advert then pays
// (revenue), may be clicked, closes, and a rewarded one may earn its reward from the network
// before or after the close. A rewarded advert counts as rewarded when its caller heard
// "success", which is what the game pays on; a reward the network gave that no caller heard is
// counted apart. Times are game time, so a report repeats byte for byte.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/services/ad_network.h"
#include "sdk/tools/ov_event.h"

namespace pw {

class SimAdsReport {
public:
    enum class Kind { Interstitial, Rewarded, Banner };
    enum class Outcome { Pending, NotReady, Failed, Shown };

    // One request the game made through the hub, and what became of it.
    struct Request {
        Request(Kind k, std::string p, double t) : kind(k), placement(std::move(p)), at(t) {}
        Kind kind;
        std::string placement;
        double at;
        Outcome outcome = Outcome::Pending;
        std::optional<std::size_t> show;  // into shows() once displayed
        std::optional<double> paidAt;     // when its caller heard "success"
        bool told = false;                // its caller has heard its outcome ("success" or "fail")
    };
    // One advert on screen.
    struct Show {
        Show(Kind k, std::string p, double t) : kind(k), placement(std::move(p)), at(t) {}
        Kind kind;
        std::string placement;
        double at;
        double revenue = 0.0;
        int clicks = 0;  // a banner impression may be clicked again after its view is closed
        bool closed = false;
        bool networkRewarded = false;  // the network raised its reward event for this advert
        std::string creative;          // the network's creative id, which its reward names
        std::optional<std::size_t> request;  // into requests(); none for a banner
    };

    // Listens to the runtime's hub from now on, and to the ad network from when advertising
    // starts: made right after the scene boots, before any frame runs, so nothing is missed.
    explicit SimAdsReport(Runtime& runtime);
    ~SimAdsReport();
    SimAdsReport(const SimAdsReport&) = delete;
    SimAdsReport& operator=(const SimAdsReport&) = delete;

    const std::vector<Request>& requests() const { return requests_; }
    const std::vector<Show>& shows() const { return shows_; }

    nlohmann::ordered_json Report() const;

private:
    // How often the network raised each of its events, by format and event.
    using EventCounts = std::map<std::string, std::map<std::string, std::int64_t>>;

    struct FormatState {
        std::string loadedUnit;             // the unit of the format's last loaded advert
        std::deque<std::size_t> forwarded;  // requests the network has yet to answer, oldest first
        std::optional<std::size_t> latest;  // the latest show displayed, until the next one
    };

    double Now() const;
    FormatState& StateOf(Kind kind) { return kind == Kind::Rewarded ? rewarded_ : interstitial_; }
    void Asked(const OVAdRequest& request);
    void Told(const OVAdRequest& request, const std::string& status, bool atOnce);
    void Answered(Kind kind, bool displayed, const std::string& creative);
    Show* Latest(Kind kind);
    void FindNetwork();
    void ListenToNetwork(services::AdNetwork& network);

    Runtime& runtime_;
    Ref<services::AdNetwork> network_;
    std::vector<Request> requests_;
    std::map<std::uint64_t, std::size_t> bySerial_;  // the hub's request numbers, into requests_
    EventCounts networkEvents_;
    std::vector<Show> shows_;
    FormatState interstitial_, rewarded_;
    std::int64_t bannerAsked_ = 0;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace pw

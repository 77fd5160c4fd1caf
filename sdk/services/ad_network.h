// Stand-in for the ad mediation network the ad module drives: the same operations and events,
// served in-process. Interstitial and rewarded adverts are loaded per ad unit, report ready, and
// play when shown: displayed (with the impression's paid revenue) after the display latency (by
// default at the next frame), then after the advert's length the close, and for a rewarded
// advert the reward before or after the close. Where the settings allow a skip, the player may
// close the advert before its end; a rewarded advert closed so earns no reward. The banner is
// created hidden, loads in the background, refreshes while it is created, and pays per
// impression while it shows. Loads fill by the settings' fill rate, drawn from the
// network's own seeded generator, and answer after the load latency, all in game time, so a
// run with one seed and one set of settings is the same every time.
//
// Headless (closeByItself) a shown advert closes when its length is over, or as soon as it may
// be skipped, and is clicked by the settings' click rate; in the window an overlay counts down,
// its close button ends the advert and a tap elsewhere on it, or on the banner, is a click (see
// AdvertOverlay).
//
// Main thread only; every event is raised from a delayed call of this component, never from
// inside the call that caused it, as a real network answers later.
#pragma once

#include <map>
#include <string>

#include "engine/base/bounded_history.h"
#include "engine/base/ticks.h"
#include "engine/core/component.h"
#include "engine/platform/random.h"
#include "sdk/services/ad_network_settings.h"
#include "sdk/tools/ov_event.h"

namespace pw::services {

// What the network tells about one advert (the eight values of the module's OVadInfo).
struct AdNetworkAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;
    std::string revenuePrecision;
};

struct AdNetworkError {
    int code = 0;
    std::string message;
};

struct AdNetworkReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdNetwork final : public Component {
public:
    using InfoEvent = OVEvent<const std::string&, const AdNetworkAdInfo&>;
    using ErrorEvent = OVEvent<const std::string&, const AdNetworkError&>;
    using DisplayErrorEvent = OVEvent<const std::string&, const AdNetworkError&, const AdNetworkAdInfo&>;
    using RewardEvent = OVEvent<const std::string&, const AdNetworkReward&, const AdNetworkAdInfo&>;

    // One full-screen format's events: (ad unit, ...).
    struct FullScreenEvents {
        InfoEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        InfoEvent OnAdDisplayedEvent;
        DisplayErrorEvent OnAdDisplayFailedEvent;
        InfoEvent OnAdHiddenEvent;
        InfoEvent OnAdClickedEvent;
        InfoEvent OnAdRevenuePaidEvent;
    };
    struct RewardedEvents : FullScreenEvents {
        RewardEvent OnAdReceivedRewardEvent;
    };
    struct BannerEvents {
        InfoEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        InfoEvent OnAdClickedEvent;
        InfoEvent OnAdExpandedEvent;
        InfoEvent OnAdRevenuePaidEvent;
    };

    static constexpr const char* kNetworkName = "StandInNetwork";
    static constexpr int kNoFillCode = 204;
    static constexpr int kBadUnitCode = -5603;
    static constexpr int kNotReadyCode = -24;

    AdNetworkSettings settings;

    FullScreenEvents Interstitial;
    RewardedEvents Rewarded;
    BannerEvents Banner;
    // Formats the game never uses; their revenue events exist so a module can subscribe to all six.
    InfoEvent OnCrossPromoAdRevenuePaidEvent, OnMRecAdRevenuePaidEvent, OnRewardedInterstitialAdRevenuePaidEvent;
    OVEvent<> OnSdkInitializedEvent;

    AdNetwork() = default;
    // A copy (Instantiate) takes the settings only: it is a fresh network, nothing loaded and
    // nobody subscribed.
    AdNetwork(const AdNetwork& other) : Component(other), settings(other.settings) {}
    AdNetwork& operator=(const AdNetwork&) = delete;

    void Awake() override;

    // Re-seeds the generator from settings.seed (after the settings of a run are applied).
    void ApplySettings();

    // Before initialisation.
    void SetHasUserConsent(bool consent);
    void SetIsAgeRestrictedUser(bool restricted);
    void SetDoNotSell(bool doNotSell);
    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& userId);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    void LoadInterstitial(const std::string& adUnit);
    // An advert of the unit is loaded and nothing is on screen or about to be: a show now plays.
    bool IsInterstitialReady(const std::string& adUnit) const;
    void ShowInterstitial(const std::string& adUnit);
    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit) const;
    void ShowRewardedAd(const std::string& adUnit);

    void CreateBanner(const std::string& adUnit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnit, uint32_t rgba);
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    bool IsBannerShowing() const { return bannerShowing_; }

    // The advert on screen, if any: its format and the seconds left to play.
    bool IsShowingAdvert() const { return showing_.active; }
    const std::string& showingFormat() const { return showing_.info.adFormat; }
    float showingSecondsLeft() const;
    bool showingCanClose() const { return showing_.active && (showing_.played || showing_.skippable); }
    // The close button: ends the advert on screen once it has played or may be skipped (a window
    // player's tap).
    void CloseAdvert();

    // ---- Clicks (ad_network_clicks.cpp) --------------------------------------------------------
    // A tap on the advert on screen, not on its close button: the format's clicked event, once
    // per advert shown. A real network would open the advertiser's page; this one notes the
    // creative in advertiserPages() (the newest few thousand) and opens nothing.
    void ClickAdvert();
    // A tap on the banner: its clicked event, then it opens its full-screen view (the expanded
    // event), which closes with CollapseBanner (its close button; when adverts close by
    // themselves, after an advert's length). Taps while it is expanded or not on screen do nothing.
    void ClickBanner();
    void CollapseBanner();
    bool showingClicked() const { return showing_.active && showing_.clicked; }
    bool IsBannerOnScreen() const { return bannerShowing_ && bannerLoaded_; }
    bool IsBannerExpanded() const { return bannerExpanded_; }
    int clicks() const { return clicks_; }
    const BoundedHistory<std::string>& advertiserPages() const { return advertiserPages_; }

    // The operations received, in order ("load INTER unit-1", "show REWARDED unit-2", ...),
    // and what the consent calls said, for tests and a person reading a run: the newest few
    // thousand, as a long run reloads adverts without end. Code that counts what happened
    // listens to the events instead.
    const BoundedHistory<std::string>& calls() const { return calls_; }
    bool hasUserConsent() const { return consent_; }
    const std::string& sdkKey() const { return sdkKey_; }
    int impressions() const { return impressions_; }

    void DescribeFields(FieldWriter& out) const override;

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        AdNetworkAdInfo info;
    };
    struct Showing {
        bool active = false;
        bool played = false;
        bool skippable = false;
        bool rewarded = false;
        std::string adUnit;
        AdNetworkAdInfo info;
        Ticks endsAt = 0;
        uint64_t id = 0;
        bool displayed = false;
        bool clicked = false;
    };

    void Load(const std::string& format, const std::string& adUnit);
    void Show(const std::string& format, const std::string& adUnit);
    void FinishLoad(const std::string& format, const std::string& adUnit);
    void FinishPlay(uint64_t id);
    void AllowSkip(uint64_t id);
    void Close();
    void LoadBanner();
    AdNetworkAdInfo MakeInfo(const std::string& format, const std::string& adUnit);
    FullScreenEvents& EventsOf(const std::string& format);
    std::map<std::string, Unit>& UnitsOf(const std::string& format);
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    // The click rate's draws, from a generator of their own so that a rate leaves the fills alone.
    bool DrawClick();
    void ClickAdvertByRate(uint64_t id);
    void ClickBannerByRate();

    Random random_;
    bool initialized_ = false;
    bool consent_ = false;
    std::string sdkKey_, userId_;
    std::map<std::string, Unit> interstitials_, rewardeds_;
    Showing showing_;
    uint64_t nextShowId_ = 0;
    uint64_t creatives_ = 0;
    int impressions_ = 0;
    std::string bannerUnit_;
    bool bannerCreated_ = false, bannerLoading_ = false, bannerLoaded_ = false, bannerShowing_ = false;
    AdNetworkAdInfo bannerInfo_;
    BoundedHistory<std::string> calls_;
    Random clickRandom_;
    bool bannerExpanded_ = false;
    uint64_t bannerExpansions_ = 0;  // tells one full-screen view from the next
    int clicks_ = 0;
    BoundedHistory<std::string> advertiserPages_;
};

}  // namespace pw::services

/*
 * Simulates an advertising network: loads, shows, revenue and rewards are timed with Invoke and
 * reported through events. Interstitial and rewarded adverts share one path, in which Load makes a
 * unit ready, Show places it in showing_, and Close ends it and raises the last events. One
 * full-screen advert can be active at a time, across both formats. The banner runs apart from
 * them, reloading on its own timer.
 */
#include "sdk/services/ad_network.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"

namespace pw::services {

namespace {
constexpr const char* kInter = "INTER";
constexpr const char* kRewarded = "REWARDED";
constexpr const char* kBanner = "BANNER";
}  // namespace

void AdNetwork::Awake() { ApplySettings(); }

void AdNetwork::ApplySettings() {
    // Calling this again restarts both random sequences. Negative seeds wrap: -1 becomes the
    // largest 64-bit value, and its complement, 0, seeds the click generator.
    const auto seed = static_cast<uint64_t>(static_cast<int64_t>(settings.seed));
    random_.Seed(seed);
    // A separate generator, so draws from it do not shift the sequence that decides fills.
    clickRandom_.Seed(~seed);
}

void AdNetwork::SetHasUserConsent(bool consent) {
    consent_ = consent;
    Record(std::string("consent ") + (consent ? "true" : "false"));
}
// The flag is only recorded; unlike consent, no field keeps it.
void AdNetwork::SetIsAgeRestrictedUser(bool restricted) {
    Record(std::string("age restricted ") + (restricted ? "true" : "false"));
}
void AdNetwork::SetDoNotSell(bool doNotSell) { Record(std::string("do not sell ") + (doNotSell ? "true" : "false")); }
// The key is a credential: the record says that one was given, never what it is.
void AdNetwork::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    Record(key.empty() ? "sdk key none" : "sdk key set");
}
void AdNetwork::SetUserId(const std::string& userId) {
    userId_ = userId;
    Record("user id set");
}

void AdNetwork::InitializeSdk() {
    Record("initialize");
    // initialized_ is set before the event, so it is already true while handlers run.
    Invoke(
        [this] {
            initialized_ = true;
            OnSdkInitializedEvent.Raise();
        },
        0.0f);
}

// Any format but kRewarded means interstitial, here and in UnitsOf. The reward event is outside
// the shared base, so Close raises it on Rewarded directly.
AdNetwork::FullScreenEvents& AdNetwork::EventsOf(const std::string& format) {
    return format == kRewarded ? static_cast<FullScreenEvents&>(Rewarded) : Interstitial;
}
std::map<std::string, AdNetwork::Unit>& AdNetwork::UnitsOf(const std::string& format) {
    return format == kRewarded ? rewardeds_ : interstitials_;
}

AdNetworkAdInfo AdNetwork::MakeInfo(const std::string& format, const std::string& adUnit) {
    AdNetworkAdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = format;
    info.networkName = kNetworkName;
    info.networkPlacement = "standin-" + std::string(format);
    // Each call takes a new number, even for a show that fails, so these numbers do not count
    // impressions.
    info.creativeIdentifier = "creative-" + std::to_string(++creatives_);
    info.revenue = settings.revenuePerImpression;
    info.revenuePrecision = "exact";
    return info;
}

void AdNetwork::Load(const std::string& format, const std::string& adUnit) {
    Record("load " + format + " " + adUnit);
    Unit& unit = UnitsOf(format)[adUnit];
    // A real network ignores a load while one is under way or an advert is waiting.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    // The strings are captured by value, since the caller's may be gone when the load finishes.
    Invoke([this, format, adUnit] { FinishLoad(format, adUnit); }, settings.loadLatencySeconds);
}

void AdNetwork::FinishLoad(const std::string& format, const std::string& adUnit) {
    Unit& unit = UnitsOf(format)[adUnit];
    // Cleared before any event, so a failure handler can call Load again at once; otherwise that
    // retry would be ignored.
    unit.loading = false;
    FullScreenEvents& events = EventsOf(format);
    // An empty unit fails before the random draw and so uses up no value of the fill sequence.
    if (adUnit.empty()) {
        events.OnAdLoadFailedEvent.Raise(adUnit, AdNetworkError{kBadUnitCode, "Invalid ad unit"});
        return;
    }
    // Value() is in [0, 1] with both ends: a fill rate of 1 always fills, 0 never.
    if (random_.Value() >= settings.fillRate && settings.fillRate < 1.0f) {
        // At a fill rate of 0.7, a draw of 0.7 or more ends here and 0.69 fills. The unit stays
        // not ready, so a later Load can try again.
        events.OnAdLoadFailedEvent.Raise(adUnit, AdNetworkError{kNoFillCode, "No Fill"});
        return;
    }
    // State comes before the event, so a handler can show the advert straight away.
    unit.ready = true;
    unit.info = MakeInfo(format, adUnit);
    events.OnAdLoadedEvent.Raise(adUnit, unit.info);
}

void AdNetwork::LoadInterstitial(const std::string& adUnit) { Load(kInter, adUnit); }
void AdNetwork::LoadRewardedAd(const std::string& adUnit) { Load(kRewarded, adUnit); }

// Ready means one can be shown now: not while another advert is on screen or on its way there.
bool AdNetwork::IsInterstitialReady(const std::string& adUnit) const {
    // Asking about an unknown unit answers false and adds no entry to the map.
    const auto it = interstitials_.find(adUnit);
    return !showing_.active && it != interstitials_.end() && it->second.ready;
}
bool AdNetwork::IsRewardedAdReady(const std::string& adUnit) const {
    const auto it = rewardeds_.find(adUnit);
    return !showing_.active && it != rewardeds_.end() && it->second.ready;
}

void AdNetwork::ShowInterstitial(const std::string& adUnit) { Show(kInter, adUnit); }
void AdNetwork::ShowRewardedAd(const std::string& adUnit) { Show(kRewarded, adUnit); }

void AdNetwork::Show(const std::string& format, const std::string& adUnit) {
    Record("show " + format + " " + adUnit);
    Unit& unit = UnitsOf(format)[adUnit];
    // When both conditions hold, the error names the other advert. A unit refused for that reason
    // stays ready and can be shown later.
    if (!unit.ready || showing_.active) {
        const AdNetworkAdInfo info = unit.ready ? unit.info : MakeInfo(format, adUnit);
        const AdNetworkError error{kNotReadyCode, showing_.active ? "Another ad is showing" : "Ad not ready"};
        Invoke([this, format, adUnit, error, info] { EventsOf(format).OnAdDisplayFailedEvent.Raise(adUnit, error, info); },
               0.0f);
        return;
    }
    // A fresh record, so the played and skippable marks of the previous advert do not carry over.
    showing_ = Showing{};
    showing_.active = true;
    showing_.rewarded = format == kRewarded;
    showing_.adUnit = adUnit;
    showing_.info = unit.info;
    // Ties delayed calls to one show: if show 4 closes early and show 5 starts, the calls left
    // from 4 see id 5 and do nothing.
    showing_.id = ++nextShowId_;
    const float onScreen = settings.displayLatencySeconds;
    // Matches the delay given to FinishPlay below: 0.5 seconds of latency and a 5-second advert
    // end 5.5 seconds after this frame.
    showing_.endsAt =
        Runtime::Current().frameTimeTicks() + SecondsToTicks(onScreen) + SecondsToTicks(settings.advertSeconds);
    const uint64_t id = showing_.id;
    Invoke(
        [this, format, adUnit, id] {
            if (!showing_.active || showing_.id != id) return;
            // The advert stays ready until it is on screen: a second show asked before then
            // (a double tap) fails to display, as "another ad is showing".
            UnitsOf(format)[adUnit].ready = false;
            ++impressions_;
            showing_.displayed = true;
            // A copy, because a handler of the first event could end the advert and reset
            // showing_; the revenue event still needs this show's details.
            const AdNetworkAdInfo info = showing_.info;
            FullScreenEvents& events = EventsOf(format);
            events.OnAdDisplayedEvent.Raise(adUnit, info);
            events.OnAdRevenuePaidEvent.Raise(adUnit, info);
            ClickAdvertByRate(id);
        },
        onScreen);
    // Scheduled after the display, so at equal times the advert is on screen before anything ends it.
    if (settings.skipAfterSeconds >= 0.0f && settings.skipAfterSeconds < settings.advertSeconds)
        Invoke([this, id] { AllowSkip(id); }, onScreen + settings.skipAfterSeconds);
    // With 1 second of latency, a skip after 5 and a 15-second advert, AllowSkip runs at 6 seconds
    // and this at 16. If the advert closed at the skip, this call does nothing.
    Invoke([this, id] { FinishPlay(id); }, onScreen + settings.advertSeconds);
}

// Counted from the call to Show, so the result includes any display latency still to pass.
float AdNetwork::showingSecondsLeft() const {
    if (!showing_.active) return 0.0f;
    const Ticks left = showing_.endsAt - Runtime::Current().frameTimeTicks();
    return left > 0 ? static_cast<float>(TicksToSeconds(left)) : 0.0f;
}

void AdNetwork::FinishPlay(uint64_t id) {
    if (!showing_.active || showing_.id != id) return;
    // Set before Close, which reads it to tell an earned reward from a skip. Without closeByItself
    // the advert stays active until something closes it.
    showing_.played = true;
    if (settings.closeByItself) Close();
}

void AdNetwork::AllowSkip(uint64_t id) {
    if (!showing_.active || showing_.id != id || showing_.played) return;
    showing_.skippable = true;
    // played is still false here, so a rewarded advert closed at its skip point gives no reward.
    if (settings.closeByItself) Close();
}

void AdNetwork::CloseAdvert() {
    if (showingCanClose()) Close();
}

// A rewarded advert that played to its end earns its reward; the settings say whether the
// network reports it before or after the close, and how long after. One skipped before its end
// only closes.
void AdNetwork::Close() {
    // Copied and cleared before any event, so a handler can show the next advert at once. Clearing
    // afterwards would wipe out that new show.
    const Showing shown = showing_;
    showing_ = Showing{};
    Record("close " + shown.info.adFormat + " " + shown.adUnit + (shown.played ? "" : " skipped"));
    if (!shown.rewarded) {
        // Played or skipped, an interstitial raises the same event; only the record tells the two
        // apart.
        Interstitial.OnAdHiddenEvent.Raise(shown.adUnit, shown.info);
        return;
    }
    if (!shown.played) {
        Rewarded.OnAdHiddenEvent.Raise(shown.adUnit, shown.info);
        return;
    }
    const AdNetworkReward reward{"coins", 1};
    if (settings.rewardBeforeClose) {
        Rewarded.OnAdReceivedRewardEvent.Raise(shown.adUnit, reward, shown.info);
        Rewarded.OnAdHiddenEvent.Raise(shown.adUnit, shown.info);
    } else if (settings.rewardDelaySeconds > 0.0f) {
        Rewarded.OnAdHiddenEvent.Raise(shown.adUnit, shown.info);
        // With a delay of 2, the reward comes 2 seconds after the close, when another advert may
        // be showing; the captured copy keeps the right unit and details.
        Invoke([this, shown, reward] { Rewarded.OnAdReceivedRewardEvent.Raise(shown.adUnit, reward, shown.info); },
               settings.rewardDelaySeconds);
    } else {
        // A delay of 0 or less raises both events within this call, hidden first.
        Rewarded.OnAdHiddenEvent.Raise(shown.adUnit, shown.info);
        Rewarded.OnAdReceivedRewardEvent.Raise(shown.adUnit, reward, shown.info);
    }
}

void AdNetwork::CreateBanner(const std::string& adUnit, BannerPosition position) {
    Record("create BANNER " + adUnit + (position == BannerPosition::BottomCenter ? " bottom-center" : " top-center"));
    bannerUnit_ = adUnit;
    bannerCreated_ = true;
    bannerShowing_ = false;
    // If a load is already under way, no second one starts; that load reads bannerUnit_ when it
    // ends, so it reports on the new unit.
    LoadBanner();
}

void AdNetwork::SetBannerBackgroundColor(const std::string& adUnit, uint32_t rgba) {
    char text[16];
    // Eight digits padded with zeros: 0x00FF00FF is recorded as 00FF00FF.
    std::snprintf(text, sizeof text, "%08X", rgba);
    Record("banner colour " + adUnit + " " + text);
}

// A finished load schedules the next: 1 second of latency and a 30-second refresh start loads 31
// seconds apart. A refresh of 0 or less schedules none.
void AdNetwork::LoadBanner() {
    if (bannerLoading_) return;
    bannerLoading_ = true;
    Invoke(
        [this] {
            bannerLoading_ = false;
            // Without a created banner the cycle stops here, with no event and no further refresh.
            if (!bannerCreated_) return;
            // An empty unit or a fill rate of 1 or more takes no random value, whereas FinishLoad
            // draws for any non-empty unit.
            const bool filled =
                !bannerUnit_.empty() && (settings.fillRate >= 1.0f || random_.Value() < settings.fillRate);
            if (filled) {
                bannerLoaded_ = true;
                bannerInfo_ = MakeInfo(kBanner, bannerUnit_);
                Banner.OnAdLoadedEvent.Raise(bannerUnit_, bannerInfo_);
                // A load earns an impression only while the banner is showing; one loaded while
                // hidden earns it through ShowBanner.
                if (bannerShowing_) {
                    ++impressions_;
                    Banner.OnAdRevenuePaidEvent.Raise(bannerUnit_, bannerInfo_);
                    ClickBannerByRate();
                }
            } else {
                // bannerLoaded_ and bannerInfo_ are left alone, so an advert from an earlier load
                // stays usable after a failed refresh.
                Banner.OnAdLoadFailedEvent.Raise(
                    bannerUnit_, bannerUnit_.empty() ? AdNetworkError{kBadUnitCode, "Invalid ad unit"}
                                                     : AdNetworkError{kNoFillCode, "No Fill"});
            }
            // The banner keeps itself fresh (and retries a failed fill) on its own schedule.
            if (settings.bannerRefreshSeconds > 0.0f)
                Invoke([this] { LoadBanner(); }, std::max(settings.bannerRefreshSeconds, settings.loadLatencySeconds));
        },
        settings.loadLatencySeconds);
}

void AdNetwork::ShowBanner(const std::string& adUnit) {
    Record("show BANNER " + adUnit);
    // A repeated call while the banner is showing returns here and earns no second impression.
    if (!bannerCreated_ || adUnit != bannerUnit_ || bannerShowing_) return;
    bannerShowing_ = true;
    Invoke(
        [this] {
            // Checked when the call runs, as the banner may have been hidden since. If nothing has
            // loaded yet, the impression comes when a load fills.
            if (!bannerShowing_ || !bannerLoaded_) return;
            ++impressions_;
            Banner.OnAdRevenuePaidEvent.Raise(bannerUnit_, bannerInfo_);
            ClickBannerByRate();
        },
        0.0f);
}

void AdNetwork::HideBanner(const std::string& adUnit) {
    Record("hide BANNER " + adUnit);
    if (adUnit != bannerUnit_) return;
    // Loads and refreshes go on while hidden; they just earn no impressions.
    bannerShowing_ = false;
    bannerExpanded_ = false;  // a hidden banner takes its full-screen view with it
}

// The key and the user id are not among the fields written.
void AdNetwork::DescribeFields(FieldWriter& out) const {
    out.Field("initialized", initialized_);
    out.Field("consent", consent_);
    out.Field("impressions", impressions_);
    out.Field("bannerLoaded", bannerLoaded_);
    out.Field("bannerShowing", bannerShowing_);
    out.Field("bannerExpanded", bannerExpanded_);
    out.Field("clicks", clicks_);
}

}  // namespace pw::services

/*
 * Connects the attribution service to launches, ad impressions and the attribution hub.
 * InitializeCallbacks subscribes the handlers and does the launch bookkeeping at once, while the
 * service itself starts in Initialize, when the hub's event fires. Paid-ad events from mediation
 * all pass through runCallback, which sends the format's own event, if it has one, and then the
 * revenue. The counts live in PlayerPrefs, with the members holding the values of this run.
 */
#include "sdk/attribution/ov_adjust.h"

#include <climits>
#include <functional>

#include "engine/core/field_writer.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "sdk/tools/ov_module_template.h"
#include "engine/platform/player_prefs.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/attribution/invariant_date.h"
#include "sdk/attribution/ov_mmp.h"
#include "sdk/services/attribution_service.h"

namespace pw {

namespace {
int Clamped(int64_t days) { return days > INT_MAX ? INT_MAX : days < INT_MIN ? INT_MIN : static_cast<int>(days); }
}  // namespace

void OVAdjust::InitializeCallbacks() {
    const auto keep = [this](auto& event, auto handler) { Subscribe(event, std::move(handler)); };
    keep(OVMMP::Initialisation, [this] { Initialize(); });
    LaunchBookkeeping();
    // Binds the ad format to the handler, since runCallback chooses its events by format; the
    // event's own text argument is dropped.
    const auto forward = [this](const char* type) {
        return [this, type](const std::string&, const OVadInfo& info) { runCallback(type, info); };
    };
    keep(OVMediation::Get().OnInterAdRevenuePaidEvent, forward(OVAdType::kInter));
    keep(OVMediation::Get().OnBannerAdRevenuePaidEvent, forward(OVAdType::kBanner));
    keep(OVMediation::Get().OnRewardedAdRevenuePaidEvent, forward(OVAdType::kRewarded));
    keep(OVMediation::Get().OnCrosspromoAdRevenuePaidEvent, forward(OVAdType::kCrosspromo));
    keep(OVMediation::Get().OnMrecAdRevenuePaidEvent, forward(OVAdType::kMrec));
    keep(OVMediation::Get().OnRvInterAdRevenuePaidEvent, forward(OVAdType::kRewardedInter));
    _subscribed = true;
}

// Compares the stored dates with the current time, then updates them. Without settings it returns
// before storing anything, so the first-launch date is not written in such a run.
void OVAdjust::LaunchBookkeeping() {
    if (!settings_) {
        LogError(std::string("no settings at ") + OVAdjustSettings::kResourcePath);
        return;
    }
    PlayerPrefs& prefs = PlayerPrefs::Current();
    // The clock is read once, so both day counts and the stored text refer to the same moment.
    const LocalDateTime now = LocalClock::Now();
    const std::string nowText = InvariantDateText(now);

    if (prefs.HasKey(PP_DATE_FIRST_CO)) {
        // A stored date that does not read back counts as this launch: no retention is guessed.
        const auto first = ParseInvariantDate(prefs.GetString(PP_DATE_FIRST_CO));
        daysSinceFirstConnection = first ? Clamped(WholeDaysBetween(*first, now)) : 0;
        struct Retention {
            int day;
            const char* key;
            const std::string& token;
        };
        // The day must match exactly: a player who is away on day 3 and returns on day 4 gets no
        // day-3 event. A first launch 47 hours ago counts as day 1.
        for (const Retention r : {Retention{1, PP_ADJUST_TOKEN_RET1, settings_->AdjustTokenRet1},
                                  Retention{3, PP_ADJUST_TOKEN_RET3, settings_->AdjustTokenRet3},
                                  Retention{5, PP_ADJUST_TOKEN_RET5, settings_->AdjustTokenRet5},
                                  Retention{7, PP_ADJUST_TOKEN_RET7, settings_->AdjustTokenRet7}}) {
            if (daysSinceFirstConnection != r.day || prefs.HasKey(r.key)) continue;
            // The stored key marks this retention day as sent, so another launch on the same day
            // skips it.
            prefs.SetInt(r.key, r.day);
            Track(r.token);
        }
    } else {
        prefs.SetInt(PP_PLAYTIME, 0);
        prefs.SetString(PP_DATE_FIRST_CO, nowText);
        daysSinceFirstConnection = 0;
    }

    if (prefs.HasKey(PP_DATE_LAST_CO)) {
        // The previous date has to be read before the next line overwrites it with this launch.
        const auto last = ParseInvariantDate(prefs.GetString(PP_DATE_LAST_CO));
        prefs.SetString(PP_DATE_LAST_CO, nowText);
        daysSinceLastConnection = last ? Clamped(WholeDaysBetween(*last, now)) : 0;
    } else {
        prefs.SetString(PP_DATE_LAST_CO, nowText);
        daysSinceLastConnection = 0;
    }

    // The count goes on while less than a full day separates this launch from the previous one,
    // and otherwise restarts at 0. Launches at 0, 5 and 30 hours give 0, 1 and 0, because the last
    // gap is 25 hours.
    if (prefs.HasKey(PP_NB_SESSION) && daysSinceLastConnection == 0) {
        const int stored = prefs.GetInt(PP_NB_SESSION);
        nbSessionToday = stored == INT_MAX ? stored : stored + 1;
        prefs.SetInt(PP_NB_SESSION, nbSessionToday);
    } else {
        prefs.SetInt(PP_NB_SESSION, 0);
        nbSessionToday = 0;
    }
    // runCallback increments this stored number, so clearing it here is what limits the milestones
    // to one launch.
    if (prefs.HasKey(PP_NB_RV)) prefs.SetInt(PP_NB_RV, 0);
    prefs.SetInt(PP_SESSION_LENGHT, 0);
    if (_subscribed) pw::Log::Info("Ignoring duplicate attribution and mediation SDK subscription");
}

void OVAdjust::Initialize() {
    Log("Initiallization started");
    if (!settings_) {
        LogError(std::string("no settings at ") + OVAdjustSettings::kResourcePath);
        return;
    }
    services::AttributionService::Config config;
    config.appToken = settings_->AppToken;
    config.environment = settings_->environment;
    config.logLevel = settings_->logLevel;
    config.preinstallTracking = true;
    config.sendInBackground = settings_->sendInBackground;
    Ref<OVAdjust> self(this);
    // The service keeps this callback beyond the present call, so it reaches the module through a
    // Ref that is tested each time, not through a bare `this`.
    config.attributionChanged = [self](const std::string& network) {
        if (self) self->attributionChangedDelegate(network);
    };
    services::AttributionService::Start(std::move(config));
}

void OVAdjust::Track(const std::string& token) { services::AttributionService::TrackEvent(token); }

// Interstitial and rewarded impressions send their own event when settings exist; other formats
// send revenue only. Missing settings do not stop the revenue report.
void OVAdjust::runCallback(const std::string& format, const OVadInfo& adInfo) {
    if (settings_ && format == OVAdType::kInter) {
        // The event carries a zero amount; the impression's real revenue goes out through
        // TrackAdRevenue at the end.
        services::AttributionService::TrackEvent(settings_->AdjustEventInterID, 0.0, "USD");
    } else if (settings_ && format == OVAdType::kRewarded) {
        PlayerPrefs& prefs = PlayerPrefs::Current();
        const int stored = prefs.GetInt(PP_NB_RV);
        // Stays at INT_MAX, since adding one there would overflow a signed int.
        nbRV = stored == INT_MAX ? stored : stored + 1;
        prefs.SetInt(PP_NB_RV, nbRV);
        services::AttributionService::TrackEvent(settings_->AdjustEventRewardedID, 0.0, "USD");
        // Counts and tokens are paired by index. With the default counts, the fifth rewarded
        // impression sends nbRVToken[0] and the sixth sends none; if two entries share a count,
        // the first one wins.
        for (size_t i = 0; i < settings_->nbRV.size(); ++i) {
            if (nbRV == settings_->nbRV[i]) {
                Track(settings_->nbRVToken[i]);
                break;
            }
        }
    }
    services::AttributionService::TrackAdRevenue(services::AttributionService::kMediationRevenueSource, adInfo.Revenue(),
                                                 "USD", adInfo.NetworkName(), adInfo.AdUnitIdentifier(),
                                                 adInfo.Placement());
}

void OVAdjust::attributionChangedDelegate(const std::string& network) {
    Log("Attribution changed");
    OVAnalytics::NewDesignEvent("NetworkAttribution:" + network, 0.0f);
}

void OVAdjust::DescribeFields(FieldWriter& out) const {
    out.Field("_subscribed", _subscribed);
    out.Field("daysSinceFirstConnection", daysSinceFirstConnection);
    out.Field("daysSinceLastConnection", daysSinceLastConnection);
    out.Field("nbSessionToday", nbSessionToday);
    out.Field("nbRV", nbRV);
}

}  // namespace pw

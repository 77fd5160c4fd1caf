// The stand-in network's clicks: a player's tap on the advert or the banner in the window, or
// the click rate's draw when an advert or a banner impression is shown. Like every event of the
// network, a click's events are raised from a delayed call, never inside the tap that made it.
// A full-screen advert is clicked at most once per showing, halfway through its length when the
// rate decides; a clicked banner opens its full-screen view.
#include <cstdint>
#include <string>

#include "sdk/services/ad_network.h"

namespace pw::services {

bool AdNetwork::DrawClick() {
    // No draw at a rate of 0, so the generator's sequence is the same as without clicks at all.
    if (settings.clickRate <= 0.0f) return false;
    return settings.clickRate >= 1.0f || clickRandom_.Value() < settings.clickRate;
}

void AdNetwork::ClickAdvert() {
    if (!showing_.active || !showing_.displayed || showing_.clicked) return;
    showing_.clicked = true;
    ++clicks_;
    const std::string adUnit = showing_.adUnit;
    const AdNetworkAdInfo info = showing_.info;
    Record("click " + info.adFormat + " " + adUnit);
    advertiserPages_.push_back(info.creativeIdentifier);
    Invoke([this, adUnit, info] { EventsOf(info.adFormat).OnAdClickedEvent.Raise(adUnit, info); }, 0.0f);
}

void AdNetwork::ClickAdvertByRate(uint64_t id) {
    if (!DrawClick()) return;
    Invoke(
        [this, id] {
            if (showing_.active && showing_.id == id) ClickAdvert();
        },
        settings.advertSeconds * 0.5f);
}

void AdNetwork::ClickBanner() {
    if (!IsBannerOnScreen() || bannerExpanded_) return;
    bannerExpanded_ = true;
    const uint64_t expansion = ++bannerExpansions_;
    ++clicks_;
    const std::string adUnit = bannerUnit_;
    const AdNetworkAdInfo info = bannerInfo_;
    Record("click BANNER " + adUnit);
    advertiserPages_.push_back(info.creativeIdentifier);
    Invoke(
        [this, adUnit, info, expansion] {
            Banner.OnAdClickedEvent.Raise(adUnit, info);
            // Hidden since the tap: the click counts, but there is no view to open.
            if (!bannerExpanded_ || bannerExpansions_ != expansion) return;
            Record("expand BANNER " + adUnit);
            Banner.OnAdExpandedEvent.Raise(adUnit, info);
            if (!settings.closeByItself) return;
            Invoke(
                [this, expansion] {
                    if (bannerExpansions_ == expansion) CollapseBanner();
                },
                settings.advertSeconds);
        },
        0.0f);
}

void AdNetwork::CollapseBanner() {
    if (!bannerExpanded_) return;
    bannerExpanded_ = false;
    Record("collapse BANNER " + bannerUnit_);
}

void AdNetwork::ClickBannerByRate() {
    if (!DrawClick()) return;
    Invoke([this] { ClickBanner(); }, settings.advertSeconds * 0.5f);
}

}  // namespace pw::services

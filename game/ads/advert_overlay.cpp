/*
 * Polls the ad network every frame and mirrors its state into the panel and the banner strip, so
 * no advert state is kept here. Taps travel the other way: the close and tap methods forward to
 * the network, and the next Update shows what changed. A missing label or button is skipped, while
 * a missing network or panel ends the refresh before the strip is touched.
 */
#include "game/ads/advert_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/field_writer.h"

namespace pw {

namespace {
// A stand-in network opens no advertiser's page; the overlay says where a real one would have gone.
constexpr const char* kClickedHint = "The advertiser's page would open now";
}  // namespace

void AdvertOverlay::Update() {
    if (!network || !panel) return;
    const bool advert = network->IsShowingAdvert();
    // An advert wins over an expanded banner, and Close tests in the same order, so the button
    // always acts on what the panel shows.
    const bool expandedBanner = !advert && network->IsBannerExpanded();
    const bool showing = advert || expandedBanner;
    if (panel->activeSelf() != showing) panel->SetActive(showing);
    const bool strip = network->IsBannerOnScreen() && !showing;
    if (banner && banner->activeSelf() != strip) banner->SetActive(strip);
    if (!showing) return;
    if (expandedBanner) {
        if (title) title->set_text("Banner advert");
        if (countdown) countdown->set_text("");
        if (hint) hint->set_text(kClickedHint);
        if (closeButton) closeButton->interactable = true;
        return;
    }
    if (title) title->set_text(network->showingFormat() == "REWARDED" ? "Rewarded advert" : "Advert");
    if (countdown) {
        // Counts on while a skip is allowed: the close button then works before the end.
        const int seconds = static_cast<int>(std::ceil(network->showingSecondsLeft()));
        countdown->set_text(seconds <= 0 ? "Thanks for watching" : "Ends in " + std::to_string(seconds) + " s");
    }
    if (hint) hint->set_text(network->showingClicked() ? kClickedHint : "Tap the advert to learn more");
    if (closeButton) closeButton->interactable = network->showingCanClose();
}

void AdvertOverlay::Close() {
    if (!network) return;
    if (network->IsShowingAdvert()) network->CloseAdvert();
    else network->CollapseBanner();
}

void AdvertOverlay::TapAdvert() {
    // The panel also serves the expanded banner, where a tap must not count as an advert click.
    if (network && network->IsShowingAdvert()) network->ClickAdvert();
}

void AdvertOverlay::TapBanner() {
    if (network) network->ClickBanner();
}

void AdvertOverlay::DescribeFields(FieldWriter& out) const {
    out.Field("network", network);
    out.Field("panel", panel);
    out.Field("title", title);
    out.Field("countdown", countdown);
    out.Field("hint", hint);
    out.Field("closeButton", closeButton);
    out.Field("banner", banner);
}

}  // namespace pw

/*
 * Builds one canvas with two parts, a banner strip and a full-screen panel, and hands the
 * AdvertOverlay component references to the pieces it has to control. The component is added
 * before those pieces, so each button can be bound to one of its methods as it is made. Both parts
 * end up inactive, so nothing shows until one is switched on. The root survives scene loads, so
 * one call is enough for a run and a second would stack another overlay on top.
 */
#include "content/templates/advert_overlay.h"

#include "content/templates/banner_strip.h"
#include "content/templates/canvas_orders.h"
#include "content/templates/ui_builders.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace pw::content {

void BuildAdvertOverlay(services::AdNetwork& network) {
    GameObject& root = GameObject::Create("AdvertOverlay");
    Runtime::Current().DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kAdvertOverlayOrder;
    AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
    // Only the address is kept, so the network must live as long as the overlay, which outlasts
    // every scene.
    overlay.network = &network;

    // The banner first, so the full-screen panel draws (and takes taps) above it; along the
    // bottom of the safe area, above a home indicator.
    GameObject& banner = GameObject::Create("Banner", &AddSafeArea(root.transform()));
    // The strip is placed by its centre: raised by half of its 150 units, it spans 0 to 150 above
    // the bottom of the safe area.
    AddRect(banner, Vec2(0.5f, 0.0f), Vec2(0.0f, kBannerStripHeight * 0.5f), Vec2(kBannerStripWidth, kBannerStripHeight));
    AddPicture(banner, "", Vec4(0.0f, 0.0f, 0.0f, 1.0f), true);  // the opaque black the module asks for
    banner.AddComponent<Button>().onClick.AddNoArgs(Ref<AdvertOverlay>(overlay), &AdvertOverlay::TapBanner,
                                                    "AdvertOverlay.TapBanner");
    GameObject& creative = GameObject::Create("Creative", &banner.transform());
    // 920 x 126 inside the 1080 x 150 strip, which leaves a black margin of 80 at each side and 12
    // above and below.
    AddRect(creative, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(kBannerStripWidth - 160.0f, kBannerStripHeight - 24.0f));
    AddPicture(creative, "card", Vec4(0.95f, 0.8f, 0.25f, 1.0f));
    AddLabel(creative, "Banner advert", 54.0f, Vec4(0.1f, 0.1f, 0.1f, 1.0f));
    overlay.banner = &banner;
    banner.SetActive(false);

    GameObject& panel = GameObject::Create("Panel", &root.transform());
    panel.AddComponent<RectTransform>().Stretch();
    AddPicture(panel, "panel", Vec4(0.05f, 0.05f, 0.08f, 1.0f), true);  // takes every tap meant for the game
    // A tap on the advert's body is a click; the close button answers its own taps.
    panel.AddComponent<Button>().onClick.AddNoArgs(Ref<AdvertOverlay>(overlay), &AdvertOverlay::TapAdvert,
                                                   "AdvertOverlay.TapAdvert");
    overlay.panel = &panel;

    GameObject& title = GameObject::Create("Title", &panel.transform());
    AddRect(title, Vec2(0.5f, 0.62f), Vec2(0.0f), Vec2(900.0f, 120.0f));
    overlay.title = &AddLabel(title, "Advert", 80.0f, Vec4(1.0f));

    GameObject& countdown = GameObject::Create("Countdown", &panel.transform());
    AddRect(countdown, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(900.0f, 100.0f));
    // Starts blank, as does the hint below; the overlay holds both labels so that their text can
    // be set later.
    overlay.countdown = &AddLabel(countdown, "", 60.0f, Vec4(0.85f, 0.85f, 0.85f, 1.0f));

    GameObject& hint = GameObject::Create("Hint", &panel.transform());
    AddRect(hint, Vec2(0.5f, 0.2f), Vec2(0.0f), Vec2(1000.0f, 80.0f));
    overlay.hint = &AddLabel(hint, "", 40.0f, Vec4(0.6f, 0.6f, 0.65f, 1.0f));

    // As a child of the panel the button disappears with it, and the separate reference lets the
    // overlay control it while the panel stays up.
    Button& close = AddCaptionedButton(panel.transform(), "Close", Vec2(0.5f, 0.35f), Vec2(0.0f), Vec2(420.0f, 140.0f),
                                       "Close", 60.0f, Vec4(0.85f, 0.25f, 0.2f, 1.0f));
    close.onClick.AddNoArgs(Ref<AdvertOverlay>(overlay), &AdvertOverlay::Close, "AdvertOverlay.Close");
    overlay.closeButton = &close;
    panel.SetActive(false);
}

}  // namespace pw::content

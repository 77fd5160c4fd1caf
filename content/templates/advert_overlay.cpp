#include "content/templates/advert_overlay.h"

#include <cmath>
#include <string>

#include "content/templates/ui_builders.h"
#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace pw::content {

namespace {
// Above the game's panels and the consent prompt alike.
constexpr int kOverlaySortingOrder = 1000;
}  // namespace

void AdvertOverlay::Update() {
    if (!network || !panel) return;
    const bool showing = network->IsShowingAdvert();
    if (panel->activeSelf() != showing) panel->SetActive(showing);
    if (!showing) return;
    if (title) title->set_text(network->showingFormat() == "REWARDED" ? "Rewarded advert" : "Advert");
    if (countdown) {
        const int seconds = static_cast<int>(std::ceil(network->showingSecondsLeft()));
        countdown->set_text(network->showingCanClose() ? "Thanks for watching" : "Ends in " + std::to_string(seconds) + " s");
    }
    if (closeButton) closeButton->interactable = network->showingCanClose();
}

void AdvertOverlay::Close() {
    if (network) network->CloseAdvert();
}

void BuildAdvertOverlay(services::AdNetwork& network) {
    GameObject& root = GameObject::Create("AdvertOverlay");
    Runtime::Current().DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kOverlaySortingOrder;
    AdvertOverlay& overlay = root.AddComponent<AdvertOverlay>();
    overlay.network = &network;

    GameObject& panel = GameObject::Create("Panel", &root.transform());
    panel.AddComponent<RectTransform>().Stretch();
    AddPicture(panel, "panel", Vec4(0.05f, 0.05f, 0.08f, 1.0f), true);  // takes every tap meant for the game
    overlay.panel = &panel;

    GameObject& title = GameObject::Create("Title", &panel.transform());
    AddRect(title, Vec2(0.5f, 0.62f), Vec2(0.0f), Vec2(900.0f, 120.0f));
    overlay.title = &AddLabel(title, "Advert", 80.0f, Vec4(1.0f));

    GameObject& countdown = GameObject::Create("Countdown", &panel.transform());
    AddRect(countdown, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(900.0f, 100.0f));
    overlay.countdown = &AddLabel(countdown, "", 60.0f, Vec4(0.85f, 0.85f, 0.85f, 1.0f));

    Button& close = AddCaptionedButton(panel.transform(), "Close", Vec2(0.5f, 0.35f), Vec2(0.0f), Vec2(420.0f, 140.0f),
                                       "Close", 60.0f, Vec4(0.85f, 0.25f, 0.2f, 1.0f));
    close.onClick.AddNoArgs(Ref<AdvertOverlay>(overlay), &AdvertOverlay::Close, "AdvertOverlay.Close");
    overlay.closeButton = &close;
    panel.SetActive(false);
}

void AdvertOverlay::DescribeFields(FieldWriter& out) const {
    out.Field("network", network);
    out.Field("panel", panel);
    out.Field("title", title);
    out.Field("countdown", countdown);
    out.Field("closeButton", closeButton);
}

}  // namespace pw::content

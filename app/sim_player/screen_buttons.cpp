#include "app/sim_player/screen_buttons.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tap_handler.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace pw {

namespace {

// The object that a tap on `hit` is delivered to, by the UI's own rule: the nearest object from
// the hit upwards with a button, toggle or tap handler.
const GameObject* Receiver(const GameObject* hit) {
    for (const GameObject* go = hit; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        if (go->GetComponent<Button>() || go->GetComponent<Toggle>() || go->GetComponent<TapHandler>()) return go;
    return nullptr;
}

}  // namespace

bool ScreenButton::Says(const std::string& text) const {
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

std::vector<ScreenButton> TappableButtons(Runtime& runtime) {
    std::vector<ScreenButton> out;
    std::vector<const GameObject*> seen;
    UiSystem& ui = runtime.Module<UiSystem>();
    // A button is what a drawn graphic delivers its taps to: its own image, or (a round offer, a
    // badge) the images on its children. Each button once, at its first graphic in draw order.
    for (Graphic* graphic : ui.DrawList()) {
        const GameObject* object = Receiver(&graphic->gameObject());
        if (!object || std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
        seen.push_back(object);
        const Button* button = object->GetComponent<Button>();
        const RectTransform* rect = object->GetComponent<RectTransform>();
        if (!button || !rect || !button->IsInteractable()) continue;
        Vec2 corners[4];
        rect->GetScreenCorners(corners);
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        const Graphic* top = ui.Raycast(centre);
        if (!top || Receiver(&top->gameObject()) != object) continue;
        ScreenButton found{object->name(), centre, {}};
        for (const Text* text : object->GetComponentsInChildren<Text>())
            if (text->gameObject().activeInHierarchy()) found.texts.push_back(text->text());
        out.push_back(std::move(found));
    }
    return out;
}

std::optional<std::string> LabelText(Runtime& runtime, const std::string& name) {
    for (GameObject* go : runtime.SceneObjects())
        if (go->name() == name && go->activeInHierarchy())
            if (const Text* text = go->GetComponent<Text>()) return text->text();
    return std::nullopt;
}

std::optional<Vec2> OpenScreenPoint(Runtime& runtime) {
    UiSystem& ui = runtime.Module<UiSystem>();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The plate sits a little above the middle of the portrait screen.
    constexpr Vec2 kSpots[] = {{0.5f, 0.55f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.65f}, {0.5f, 0.42f}};
    // Failing that, a spot where the tap lands on something that does nothing with it (the dim
    // behind a panel): the machine still feels the finger.
    std::optional<Vec2> inert;
    for (const Vec2 spot : kSpots) {
        const Vec2 point(spot.x * w, spot.y * h);
        const Graphic* hit = ui.Raycast(point);
        if (!hit) return point;
        if (!inert && !Receiver(&hit->gameObject())) inert = point;
    }
    return inert;
}

}  // namespace pw

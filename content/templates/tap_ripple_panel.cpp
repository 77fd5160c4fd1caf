#include "content/templates/tap_ripple_panel.h"

#include <string>

#include "content/templates/ui_builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/production/tap_ripple.h"

namespace pw::content {

namespace {
constexpr int kSortingOrder = -1;  // under the panels: a ring never hides a control
constexpr int kRings = 4;          // taps closer together than a ring's life reuse the oldest
constexpr float kRingSize = 190.0f;
constexpr Vec4 kRingColor{1.0f, 0.96f, 0.80f, 0.7f};
constexpr Vec4 kCoreColor{1.0f, 0.78f, 0.25f, 1.0f};
}  // namespace

void AddTapRipples() {
    GameObject& root = GameObject::Create("Tap Ripples");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    TapRipple& ripple = root.AddComponent<TapRipple>();
    for (int i = 0; i < kRings; ++i) {
        GameObject& ring = GameObject::Create("Ring " + std::to_string(i + 1), &root.transform());
        AddRect(ring, Vec2(0.5f), Vec2(0.0f), Vec2(kRingSize));
        AddPicture(ring, "circle", kRingColor);
        ring.AddComponent<CanvasGroup>().blocksRaycasts = false;
        ripple.rings.push_back(Ref<GameObject>(ring));
        // A warm core: the spot the finger pressed, inside the spreading ring.
        GameObject& core = GameObject::Create("Core", &ring.transform());
        AddRect(core, Vec2(0.5f), Vec2(0.0f), Vec2(kRingSize * 0.55f));
        AddPicture(core, "circle", kCoreColor);
        ring.SetActive(false);
    }
}

}  // namespace pw::content

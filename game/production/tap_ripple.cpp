/*
 * Ages the rings already showing before it looks for a new touch, so a ring restarted by that
 * touch begins at age zero; rings and ages share one index.
 */
#include "game/production/tap_ripple.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/production/machine_touch.h"

namespace pw {

GameObject* TapRipple::latest() const { return latest_ < 0 ? nullptr : rings[static_cast<std::size_t>(latest_)].get(); }

void TapRipple::Spread(GameObject& ring, float age) const {
    const float t = std::clamp(age / kSeconds, 0.0f, 1.0f);
    // Eases out: at t = 0.5 the scale is already 0.35 + 0.65 * 0.75 = 0.8375, while alpha is 0.5.
    const float scale = kStartScale + (1.0f - kStartScale) * (1.0f - (1.0f - t) * (1.0f - t));
    ring.transform().SetLocalScale(Vec3(scale, scale, 1.0f));
    if (CanvasGroup* group = ring.GetComponent<CanvasGroup>()) group->set_alpha(1.0f - t);
    if (t >= 1.0f) ring.SetActive(false);
}

void TapRipple::Update() {
    if (rings.empty()) return;
    // New slots start fully aged, so a ring left active in the scene is hidden on its first
    // update.
    ages_.resize(rings.size(), kSeconds);
    const float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        GameObject* ring = rings[i].get();
        if (!ring || !ring->activeSelf()) continue;
        ages_[i] += dt;
        Spread(*ring, ages_[i]);
    }

    // A touch a control takes is the control's; only the machine's get a ring.
    const std::optional<Vec2> touch = MachineTouchBegan();
    if (!touch) return;
    const Vec2 point = *touch;
    GameObject* ring = rings[next_].get();
    if (!ring) return;
    RectTransform* rect = ring->GetComponent<RectTransform>();
    const Canvas* canvas = ring->GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Offset from the screen's centre in canvas units: x = 810 on a 1080 wide screen at scale
    // factor 2 gives 135.
    rect->set_anchoredPosition((point - 0.5f * screen) / canvas->scaleFactor());
    ring->SetActive(true);
    ages_[next_] = 0.0f;
    // Drawn at once, or the reused ring would keep its last size and alpha until the next update.
    Spread(*ring, 0.0f);
    latest_ = static_cast<int>(next_);
    next_ = (next_ + 1) % rings.size();
}

}  // namespace pw

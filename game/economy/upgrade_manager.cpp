#include "game/economy/upgrade_manager.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"

namespace pw {

void UpgradeManager::HighlightButton(RectTransform& button) {
    if (!button.gameObject().activeInHierarchy()) return;
    // The chain holds handles: the button or this manager may be gone when a half ends. A tween
    // whose target (the button) is destroyed ends without its completion action; without the
    // manager the cycle under way still returns the button to its size, and no new one starts.
    const Ref<RectTransform> target(button);
    const Ref<UpgradeManager> self(*this);
    ScaleTo(button.transform(), Vec3(kPulseScale, kPulseScale, 0.0f), kPulseHalfSeconds)
        .SetId(TweenId(button))
        .OnComplete([target, self] {
            if (!target) return;
            ScaleTo(target->transform(), Vec3(1.0f, 1.0f, 0.0f), kPulseHalfSeconds)
                .SetId(TweenId(*target))
                .OnComplete([target, self] {
                    if (target && self) self->HighlightButton(*target);
                });
        });
}

}  // namespace pw

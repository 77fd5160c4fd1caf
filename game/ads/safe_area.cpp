/*
 * Compares the safe area's anchors with the last applied pair every frame and writes them to the
 * rectangle only when they differ.
 */
#include "game/ads/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace pw {

void SafeArea::Awake() { Apply(); }

void SafeArea::LateUpdate() { Apply(); }

void SafeArea::Apply() {
    if (Application::IsEditor()) return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const AnchorPair anchors = Canvas::SafeAreaAnchorsNow();
    // The flag forces the first write even when the anchors equal applied_'s initial value.
    if (hasApplied_ && anchors == applied_) return;
    rect->set_anchorMin(anchors.min);
    rect->set_anchorMax(anchors.max);
    applied_ = anchors;
    hasApplied_ = true;
}

}  // namespace pw

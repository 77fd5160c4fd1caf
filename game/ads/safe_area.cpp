/*
 * Copies the canvas's safe-area anchors onto this object's rectangle in Awake; in the editor, or
 * without a RectTransform, the anchors stay as authored.
 */
#include "game/ads/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace pw {

void SafeArea::Awake() {
    if (Application::IsEditor()) return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const AnchorPair anchors = Canvas::SafeAreaAnchorsNow();
    rect->set_anchorMin(anchors.min);
    rect->set_anchorMax(anchors.max);
}

}  // namespace pw

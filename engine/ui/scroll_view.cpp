// Vertical scrolling of a content rectangle inside a viewport; see scroll_view.h.
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace pw {

// Both heights are unscaled local sizes. A content of 1500 in a viewport of 600 gives 900.
float ScrollView::scrollRange() const {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    const RectTransform* c = content.get();
    if (!viewport || !c) return 0.0f;
    return std::max(0.0f, c->rect().size.y - viewport->rect().size.y);
}

void ScrollView::set_verticalNormalizedPosition(float n) {
    const float clamped = std::clamp(n, 0.0f, 1.0f);
    const bool changed = clamped != position_;
    position_ = clamped;
    // Runs even when the position is unchanged, so setting it again places the content anew after
    // a resize. Listeners run afterwards and find the content already moved.
    Apply();
    if (changed) onValueChanged.Invoke(position_);
}

void ScrollView::DragBy(float canvasUnits) {
    if (!vertical) return;
    const float range = scrollRange();
    // Content that fits has nothing to scroll, and the return also prevents a division by zero.
    if (range <= 0.0f) return;
    // With a range of 900, dragging up by 90 from position 1 gives 0.9, and Apply then lifts the
    // content by 90, matching the finger.
    set_verticalNormalizedPosition(position_ - canvasUnits / range);
}

void ScrollView::Start() { Apply(); }

void ScrollView::Apply() {
    RectTransform* c = content.get();
    if (!c) return;
    // At position 1 the content's top edge sits on the viewport's; lower positions lift it.
    Vec2 p = c->anchoredPosition();
    // Only y is overwritten, so a horizontal offset survives. Position 0 lifts the content by the
    // full range, bringing its bottom edge to the viewport's.
    p.y = (1.0f - position_) * scrollRange();
    c->set_anchoredPosition(p);
}

void ScrollView::DescribeFields(FieldWriter& out) const {
    out.Field("content", content);
    out.Field("vertical", vertical);
    out.Field("verticalNormalizedPosition", position_);
    out.Field("onValueChanged", onValueChanged);
}

}  // namespace pw

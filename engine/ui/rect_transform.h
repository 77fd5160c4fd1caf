// The rectangle of a UI element: anchors in its parent rectangle, anchored position, size delta
// and pivot. It sits beside the object's Transform, which keeps the hierarchy: the rectangle's
// parent is the nearest ancestor with a RectTransform, and its scale and rotation are the
// Transform's local scale (x, y) and its local rotation about z. Layout is worked out from the
// chain of parents on each query, so tweens and scripts may write any field at any time.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace pw {

class Canvas;

class RectTransform final : public Component {
public:
    RectTransform() = default;

    const Vec2& anchorMin() const { return settings_.anchorMin; }
    const Vec2& anchorMax() const { return settings_.anchorMax; }
    const Vec2& anchoredPosition() const { return settings_.anchoredPosition; }
    const Vec2& sizeDelta() const { return settings_.sizeDelta; }
    const Vec2& pivot() const { return settings_.pivot; }
    void set_anchorMin(Vec2 v) { settings_.anchorMin = v; }
    void set_anchorMax(Vec2 v) { settings_.anchorMax = v; }
    void set_anchoredPosition(Vec2 v) { settings_.anchoredPosition = v; }
    void set_sizeDelta(Vec2 v) { settings_.sizeDelta = v; }
    void set_pivot(Vec2 v) { settings_.pivot = v; }
    const RectSettings& settings() const { return settings_; }
    void set_settings(const RectSettings& s) { settings_ = s; }

    // Anchors at both corners of the parent with no size delta: fills the parent.
    void Stretch();

    // The nearest ancestor rectangle (not this one), or null at a canvas root.
    RectTransform* parentRect() const;
    // The canvas this rectangle belongs to (on this object or an ancestor), or null.
    Canvas* canvas() const;

    // This rectangle in its local space (origin at the pivot), resolved against its parents.
    // A rectangle outside any canvas is resolved against a zero-sized parent at the origin.
    Rect rect() const;
    // Local space to screen pixels.
    Mat3 localToScreen() const;
    // Screen pixels to local space; nullopt when the rectangle is scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vec2 out[4]) const;

    void DescribeFields(FieldWriter& out) const override;

private:
    RectSettings settings_;
};

}  // namespace pw

// A screen-space canvas: the root of a UI hierarchy, drawn over the scene. Its rectangle covers
// the whole screen in canvas units; the canvas scales with the screen size relative to a
// reference resolution (see CanvasScaleFactor), so a layout made for the 1080 x 1920 portrait
// reference keeps its proportions on other phones. Only a root canvas (no canvas above it) sets
// up screen space; a canvas inside another is laid out as an ordinary rectangle.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"

namespace pw {

class Canvas final : public Component {
public:
    Canvas() = default;

    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 fits the reference width to the screen, 1 the height; in between blends (log scale).
    // Portrait phones differ mostly in height, so fitting the width keeps side margins exact.
    float matchWidthOrHeight = 0.0f;
    // Root canvases are drawn, and hit, in increasing order; equal orders in creation order.
    int sortingOrder = 0;

    void Awake() override;
    // The UI system keeps the enabled canvases, so that finding the root canvases (every tap,
    // every draw) need not search the whole scene.
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // Canvas units per screen pixel inverse: screen pixels = canvas units x scaleFactor.
    float scaleFactor() const;
    // The canvas rectangle in its local space (pivot in the middle of the screen).
    Rect rect() const;
    Mat3 localToScreen() const;

    // The anchors that fit a rectangle at a root canvas's top level to the screen's current safe
    // area (see SafeAreaAnchors).
    static AnchorPair SafeAreaAnchorsNow();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

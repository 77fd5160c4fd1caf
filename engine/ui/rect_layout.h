// Layout arithmetic of UI rectangles, free of the scene: where a child rectangle sits inside its
// parent (anchors, anchored position, size delta, pivot), how a canvas scales to the screen, and
// the anchors that fit a rectangle to the screen's safe area. RectTransform and Canvas apply these
// to the hierarchy; keeping them pure lets the arithmetic be tested as a table.
//
// Coordinates: screen points are pixels from the bottom-left corner, y up (the same convention as
// the safe area). A rectangle's local space has its origin at its pivot.
#pragma once

#include "engine/core/math.h"

namespace pw {

// 2D affine transforms in homogeneous form (column vectors, glm convention).
using Mat3 = glm::mat3;

struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Edges count as inside, so that two rectangles sharing an edge both contain it.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

// What a rectangle says about its own placement.
struct RectSettings {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 anchoredPosition{0.0f};  // offset of the pivot from the anchors' reference point
    Vec2 sizeDelta{100.0f};       // size beyond the span of the anchors
    Vec2 pivot{0.5f};
};

// Where a rectangle lands inside its parent's rectangle.
struct RectPlacement {
    Vec2 pivotInParent{0.0f};  // the pivot, in the parent's local space
    Rect local;                // the rectangle in its own local space (origin at the pivot)
};

// The parent's rectangle is given in the parent's local space. The anchors pick a span of it
// (min and max as fractions of its size); the rectangle's size is that span plus sizeDelta; the
// pivot sits at the point of the span chosen by the pivot fractions, moved by anchoredPosition.
RectPlacement PlaceRect(const Rect& parentLocal, const RectSettings& settings);

// The transform from a rectangle's local space to its parent's: translate to the pivot, then
// rotate by `degrees` about the screen normal, then scale.
Mat3 LocalToParent(Vec2 pivotInParent, float degrees, Vec2 scale);

Vec2 Apply(const Mat3& m, Vec2 p);

// Canvas scaling: units of the reference resolution per screen pixel, "scale with screen size".
// match 0 fits the width, 1 fits the height, values between blend the two logarithmically (so
// that a screen twice as wide and half as tall as the reference keeps scale 1 at match 0.5).
float CanvasScaleFactor(Vec2 screenPixels, Vec2 referenceResolution, float match);

// Anchors (fractions of the screen) of the safe area, which is given in pixels from the
// bottom-left. A zero-sized screen gives the full anchors (0,0)-(1,1).
struct AnchorPair {
    Vec2 min{0.0f};
    Vec2 max{1.0f};
    bool operator==(const AnchorPair&) const = default;
};
AnchorPair SafeAreaAnchors(const Rect& safeAreaPixels, Vec2 screenPixels);

}  // namespace pw

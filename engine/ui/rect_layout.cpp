// Layout arithmetic of UI rectangles; see rect_layout.h.
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

namespace pw {

// With a parent of minimum (-540, -960) and size 1080 x 1920, anchors (0,0)-(1,1) and sizeDelta
// (-40, -40) give a size of 1040 x 1880. A centred pivot then lands at (0, 0), and the local
// minimum is (-520, -940). When both anchors coincide the span is zero and sizeDelta is the whole
// size.
RectPlacement PlaceRect(const Rect& parentLocal, const RectSettings& settings) {
    const Vec2 lo = parentLocal.min + settings.anchorMin * parentLocal.size;
    const Vec2 hi = parentLocal.min + settings.anchorMax * parentLocal.size;
    const Vec2 span = hi - lo;
    const Vec2 size = span + settings.sizeDelta;
    RectPlacement out;
    out.pivotInParent = lo + span * settings.pivot + settings.anchoredPosition;
    out.local = Rect{-settings.pivot * size, size};
    return out;
}

// Scale is applied to a point first, then rotation, then translation, so the pivot stays put under
// both.
Mat3 LocalToParent(Vec2 pivotInParent, float degrees, Vec2 scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // Columns: x axis, y axis, translation.
    return Mat3(Vec3(c * scale.x, s * scale.x, 0.0f), Vec3(-s * scale.y, c * scale.y, 0.0f),
                Vec3(pivotInParent, 1.0f));
}

Vec2 Apply(const Mat3& m, Vec2 p) {
    const Vec3 r = m * Vec3(p, 1.0f);
    return Vec2(r.x, r.y);
}

float CanvasScaleFactor(Vec2 screenPixels, Vec2 referenceResolution, float match) {
    // Keeps zero or negative sizes away from the divisions and logarithms below.
    if (screenPixels.x <= 0 || screenPixels.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(screenPixels.x / referenceResolution.x);
    const float logH = std::log2(screenPixels.y / referenceResolution.y);
    // A screen twice the reference width at equal height has logs 1 and 0; match 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

// On a 1080 x 2400 screen, a safe area from y 60 to y 2280 gives anchors 0.025 and 0.95 in y.
AnchorPair SafeAreaAnchors(const Rect& safeAreaPixels, Vec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return AnchorPair{};
    return AnchorPair{safeAreaPixels.min / screenPixels, safeAreaPixels.max() / screenPixels};
}

}  // namespace pw

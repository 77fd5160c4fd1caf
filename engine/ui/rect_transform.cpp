// Layout of a rectangle from its chain of parents; see rect_transform.h.
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace pw {

namespace {

// Measures where the rotated x axis points in the xy plane, so a tilt about x alone yields 0. The
// result lies within -180 to 180 degrees.
float RotationAboutZ(const Quat& q) {
    const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

bool IsRootCanvasObject(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

// The rectangle's local rect and its local-to-screen transform, from the root down.
void Resolve(const RectTransform& rt, Rect& rect, Mat3& toScreen) {
    const GameObject& go = rt.gameObject();
    // Ends the recursion. A root canvas fills the screen, so the anchors, scale and rotation of a
    // RectTransform on the same object are ignored.
    if (IsRootCanvasObject(go)) {
        const Canvas& c = *go.GetComponent<Canvas>();
        rect = c.rect();
        toScreen = c.localToScreen();
        return;
    }
    Rect parentRect;
    Mat3 parentToScreen(1.0f);
    // Without a parent rectangle, the zero-sized parent and identity transform above stand in. A
    // root canvas is reached only through a RectTransform on its own object, as parentRect() looks
    // for nothing else.
    if (const RectTransform* parent = rt.parentRect()) Resolve(*parent, parentRect, parentToScreen);
    const RectPlacement placement = PlaceRect(parentRect, rt.settings());
    const Transform& t = rt.transform();
    rect = placement.local;
    // The parent's matrix goes on the left because a point passes from local to parent space first
    // and then to the screen. Scales therefore multiply down the chain: 0.5 inside 0.5 draws at a
    // quarter.
    toScreen = parentToScreen * LocalToParent(placement.pivotInParent, RotationAboutZ(t.localRotation()),
                                              Vec2(t.localScale().x, t.localScale().y));
}

}  // namespace

// The pivot is left as it was; with no size delta or offset, the parent is filled whatever the
// pivot.
void RectTransform::Stretch() {
    settings_.anchorMin = Vec2(0.0f);
    settings_.anchorMax = Vec2(1.0f);
    settings_.sizeDelta = Vec2(0.0f);
    settings_.anchoredPosition = Vec2(0.0f);
}

// Ancestors without a RectTransform are skipped, so their own scale and rotation do not enter the
// layout.
RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::rect() const {
    Rect r;
    Mat3 m;
    Resolve(*this, r, m);
    return r;
}

Mat3 RectTransform::localToScreen() const {
    Rect r;
    Mat3 m;
    Resolve(*this, r, m);
    return m;
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Mat3 m = localToScreen();
    // A zero scale on this rectangle or a resolved ancestor makes the determinant 0, and the
    // matrix then has no inverse.
    if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    return Apply(glm::inverse(m), screenPoint);
}

// Moving the point into local space keeps the test exact for rotated rectangles. Resolving once
// supplies both the rectangle and the matrix.
bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Rect r;
    Mat3 m;
    Resolve(*this, r, m);
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    return r.Contains(Apply(glm::inverse(m), screenPoint));
}

// Corners are named in local space; after a half turn, out[0] is the top-right one on screen.
void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Rect r;
    Mat3 m;
    Resolve(*this, r, m);
    out[0] = Apply(m, r.min);
    out[1] = Apply(m, Vec2(r.min.x, r.max().y));
    out[2] = Apply(m, r.max());
    out[3] = Apply(m, Vec2(r.max().x, r.min.y));
}

void RectTransform::DescribeFields(FieldWriter& out) const {
    out.Field("anchorMin", settings_.anchorMin);
    out.Field("anchorMax", settings_.anchorMax);
    out.Field("anchoredPosition", settings_.anchoredPosition);
    out.Field("sizeDelta", settings_.sizeDelta);
    out.Field("pivot", settings_.pivot);
}

}  // namespace pw

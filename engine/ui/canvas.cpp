// Screen space of a root canvas; see canvas.h.
#include "engine/ui/canvas.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace pw {

namespace {
// Maps a canvas to the screen, recomputing from the current screen size on each call, so a resize
// needs no notification. Enabling and disabling keep the UI system's list of canvases in step.
Vec2 ScreenSize() { return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); }
}  // namespace

void Canvas::Awake() { Runtime::Current().Module<UiSystem>(); }

void Canvas::OnEnable() { Runtime::Current().Module<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() { Runtime::Current().Module<UiSystem>().RemoveCanvas(*this); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas's own component doesn't count.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    return CanvasScaleFactor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Rect Canvas::rect() const {
    // On a 540 x 1200 screen with the default settings the scale is 0.5, giving size (1080, 2400)
    // and min (-540, -1200).
    const Vec2 size = ScreenSize() / scaleFactor();
    return Rect{-size * 0.5f, size};
}

Mat3 Canvas::localToScreen() const {
    const float s = scaleFactor();
    // Moves the centred origin to mid-screen: in that example min lands on pixel (0, 0).
    return LocalToParent(ScreenSize() * 0.5f, 0.0f, Vec2(s));
}

AnchorPair Canvas::SafeAreaAnchorsNow() {
    const ScreenRect a = Screen::SafeArea();
    return SafeAreaAnchors(Rect{Vec2(a.x, a.y), Vec2(a.width, a.height)}, ScreenSize());
}

void Canvas::DescribeFields(FieldWriter& out) const {
    out.Field("referenceResolution", referenceResolution);
    out.Field("matchWidthOrHeight", matchWidthOrHeight);
    out.Field("sortingOrder", sortingOrder);
}

}  // namespace pw

// Screen space of a root canvas; see canvas.h.
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"

namespace pw {

void Canvas::Awake() { Runtime::Current().Module<UiSystem>(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    return CanvasScaleFactor(UiScreen::Size(), referenceResolution, matchWidthOrHeight);
}

Rect Canvas::rect() const {
    const Vec2 size = UiScreen::Size() / scaleFactor();
    return Rect{-size * 0.5f, size};
}

Mat3 Canvas::localToScreen() const {
    const float s = scaleFactor();
    return LocalToParent(UiScreen::Size() * 0.5f, 0.0f, Vec2(s));
}

}  // namespace pw

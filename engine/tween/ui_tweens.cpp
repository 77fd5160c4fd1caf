/*
 * Each function here pairs a getter and a setter for one widget property and passes both to
 * TweenTo with the end value and duration, returning the Tween it gets back. Every write goes
 * through the widget's own setter, so clamping and change notices there apply to tweened values
 * too. Where only part of a vector is animated, the setter rereads the whole vector, replaces one
 * component and writes it back.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/world_text.h"

namespace pw {

namespace {

// Works for any type with color() and set_color(), which lets Graphic and WorldText share it
// without a common base.
template <class T>
Tween FadeColour(T& target, float alpha, float duration) {
    return TweenTo<float>(
        target, [](T& t) { return t.color().w; },
        [](T& t, float a) {
            // Reading the colour afresh on each write keeps a tint that other code set while the
            // fade runs; a copy captured at the start would undo it.
            Vec4 c = t.color();
            c.w = a;
            t.set_color(c);
        },
        alpha, duration);
}

// Axis is the Vec2 index, 0 for x and 1 for y. Since the other component is reread on each write,
// an x tween and a y tween can run on one rectangle together.
template <int Axis>
Tween AnchorAxis(RectTransform& target, float value, float duration) {
    return TweenTo<float>(
        target, [](RectTransform& r) { return r.anchoredPosition()[Axis]; },
        [](RectTransform& r, float v) {
            Vec2 p = r.anchoredPosition();
            p[Axis] = v;
            r.set_anchoredPosition(p);
        },
        value, duration);
}

}  // namespace

Tween FadeTo(Graphic& target, float alpha, float duration) { return FadeColour(target, alpha, duration); }
Tween FadeTo(WorldText& target, float alpha, float duration) { return FadeColour(target, alpha, duration); }

// CanvasGroup clamps alpha to 0 to 1, so a value of 1.2 passed by the tween is stored as 1.
Tween FadeTo(CanvasGroup& target, float alpha, float duration) {
    return TweenTo<float>(
        target, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.set_alpha(a); }, alpha,
        duration);
}

Tween ValueTo(Slider& target, float value, float duration) {
    return TweenTo<float>(
        target, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.set_value(v); }, value, duration);
}

Tween FillTo(Image& target, float fillAmount, float duration) {
    return TweenTo<float>(
        target, [](Image& i) { return i.fillAmount(); }, [](Image& i, float f) { i.set_fillAmount(f); }, fillAmount,
        duration);
}

// Writes both components on each update, so it overrides an x or y tween running on the same
// rectangle.
Tween AnchorTo(RectTransform& target, const Vec2& anchoredPosition, float duration) {
    return TweenTo<Vec2>(
        target, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vec2& p) { r.set_anchoredPosition(p); }, anchoredPosition, duration);
}

Tween AnchorXTo(RectTransform& target, float x, float duration) { return AnchorAxis<0>(target, x, duration); }
Tween AnchorYTo(RectTransform& target, float y, float duration) { return AnchorAxis<1>(target, y, duration); }

}  // namespace pw

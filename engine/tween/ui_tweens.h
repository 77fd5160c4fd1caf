// Tweens of UI widgets: opacity of text, images, 3D labels and canvas groups, a slider's value,
// an image's fill and a rectangle's anchored position (both axes or one). A rectangle's scale is
// its Transform's local scale: tween it with ScaleTo / PunchScale on rect.transform().
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace pw {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class WorldText;

// The colour's alpha only; red, green and blue stay whatever they are meanwhile.
Tween FadeTo(Graphic& target, float alpha, float duration);  // Image, Text
Tween FadeTo(WorldText& target, float alpha, float duration);
Tween FadeTo(CanvasGroup& target, float alpha, float duration);

Tween ValueTo(Slider& target, float value, float duration);  // raises the slider's value changes
Tween FillTo(Image& target, float fillAmount, float duration);

Tween AnchorTo(RectTransform& target, const Vec2& anchoredPosition, float duration);
Tween AnchorXTo(RectTransform& target, float x, float duration);
Tween AnchorYTo(RectTransform& target, float y, float duration);

}  // namespace pw

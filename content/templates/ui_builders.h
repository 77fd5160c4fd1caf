// Small builders for the screen panels of the game scene: a rectangle pinned to one anchor of its
// parent, a picture, and a centred, unwrapped label that lets taps through.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pw::content {

// A rectangle of `size` whose pivot sits `position` away from the point `anchor` of its parent.
RectTransform& AddRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);

// An image of the sprite (see the image drawer for the shapes) in `color`; it takes taps only when
// `hit` is set, so decoration never swallows a tap meant for what lies under it.
Image& AddPicture(GameObject& object, const char* sprite, Vec4 color, bool hit = false);

// A modal panel's body under `root`: a "Dim" screen of `dimColor` that catches the taps meant for
// the game beneath, and a rounded "Window" of `size` centred on it, which is returned.
GameObject& AddDimmedWindow(Transform& root, Vec4 dimColor, Vec2 size, Vec4 windowColor);

// A full-screen child of a root canvas fitted to the safe area (see SafeArea): the heads-up
// display is laid out inside it, clear of notches and home indicators. Returns its transform.
Transform& AddSafeArea(Transform& canvas);

// An invisible tap area of `size` centred on `object`, for a control drawn smaller than a finger:
// every tap target is at least 44 CSS pixels (132 canvas units on a 360-pixel-wide phone).
void AddHitArea(GameObject& object, Vec2 size);
inline constexpr float kMinTouchTarget = 132.0f;

Text& AddLabel(GameObject& object, std::string text, float fontSize, Vec4 color,
               TextAlignH align = TextAlignH::Center);

// A button of `color` (rounded) with a white caption across it, placed as AddRect places it.
Button& AddCaptionedButton(Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                           const char* caption, float fontSize, Vec4 color);

}  // namespace pw::content

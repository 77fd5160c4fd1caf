// Small builders for the screen panels: a rectangle pinned to one anchor of its parent, a tinted
// picture, and a centred, unwrapped label that lets taps through.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pw::content {

// A rectangle of `size` whose pivot sits `position` away from the point `anchor` of its parent.
RectTransform& AddRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);

// A picture of `sprite` ("" for a plain rectangle) tinted `color`; `hit` makes it take taps.
Image& AddPicture(GameObject& object, const char* sprite, Vec4 color, bool hit = false);

Text& AddLabel(GameObject& object, std::string text, float fontSize, Vec4 color,
               TextAlignH align = TextAlignH::Center);

}  // namespace pw::content

// The opening picture: the full-screen title card of the opening scene, and the plain card of its
// colour that the game scene lays over its first moments and fades out (so the hand-over from the
// opening, and every level reload, starts from the same colour).
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace pw::content {

inline constexpr Vec4 kOpeningColor{0.99f, 0.74f, 0.26f, 1.0f};

// The title card on `canvas`: the background, popped corn around the name, the name and a line.
void AddOpeningPicture(Transform& canvas);

// The game scene's overlay: its own canvas over everything, with the fading image and the
// component that fades it and removes the overlay.
void AddOpeningOverlay();

}  // namespace pw::content

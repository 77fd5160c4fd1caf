// The game's camera: portrait, from in front of the plate and above it, so that the plate fills
// the lower part of the picture and the arc of dispenser slots behind it the upper part.
#pragma once

#include "engine/core/game_object.h"

namespace pw::content {

// Adds the "Main Camera" object to the running scene.
GameObject& AddGameCamera();

}  // namespace pw::content

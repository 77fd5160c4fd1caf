// The packaging prototype's scene (build index 2, reached with --scene prototype): a plate with a
// pile of counted popcorn, the sweeper, the slide, the camera and the package on their pivots,
// the spawner of extra packages (B key), and a feeder that drops a fresh pile and asks for a
// swipe every 20 s (the "SWIPE" button asks too).
#pragma once

#include "content/scenes/game_sounds.h"

namespace pw::content {

void BuildPrototypeScene(const GameSounds& sounds);

}  // namespace pw::content

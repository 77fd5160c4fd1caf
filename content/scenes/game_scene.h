// The game scene (build index 1): the managers, the plate's borders, the sound sources and the
// channel wiring. Loaded again for every level; the level manager places the level's template.
#pragma once

#include "content/scenes/game_sounds.h"

namespace pw::content {

void BuildGameScene(const GameSounds& sounds);

// The sound manager with its two sources and the game's clips (the prototype scene shares it).
void AddSoundManager(const GameSounds& sounds);

}  // namespace pw::content

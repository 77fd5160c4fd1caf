// The game as content: data assets, channels, templates, level designs and the two scenes,
// registered with a runtime the way the level editor would lay them out. Tests, the headless
// runner and the desktop game all start the game through BootGame, so they share one scenario.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace pw::content {

inline constexpr int kOpeningScene = 0;
inline constexpr int kGameScene = 1;

// The tuning data folder in use (editor values of the data assets): see
// engine/platform/content_directory.h.
std::string DefaultDataFolder();

// Loads the data assets' editor values from `dataFolder` into the run's asset database and
// registers the templates, the level designs and the scenes. Call once per runtime.
void RegisterGameContent(Runtime& runtime, const std::string& dataFolder = DefaultDataFolder());

// RegisterGameContent, then the opening scene is loaded (it takes effect at the next frame); the
// opening scene hands over to the game scene after a short while.
void BootGame(Runtime& runtime, const std::string& dataFolder = DefaultDataFolder());

}  // namespace pw::content

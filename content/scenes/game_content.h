// The game as content: data assets, channels, templates, level designs and the scenes,
// registered with a runtime the way the level editor would lay them out. Tests, the headless
// runner and the desktop game all start the game through BootGame, so they share one scenario.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "game/foundation/scene_ids.h"

namespace pw::content {

inline constexpr int kOpeningScene = scene::build::kOpening;
inline constexpr int kGameScene = scene::build::kGame;
inline constexpr int kPrototypeScene = scene::build::kPrototype;

// The tuning data folder in use (editor values of the data assets): see
// engine/platform/content_directory.h.
std::string DefaultDataFolder();

// Loads the data assets' editor values from `dataFolder` into the run's asset database and
// registers the templates, the level designs and the scenes. Call once per runtime.
void RegisterGameContent(Runtime& runtime, const std::string& dataFolder = DefaultDataFolder());

// RegisterGameContent, then the opening scene is loaded (it takes effect at the next frame); the
// opening scene hands over to the game scene after a short while.
void BootGame(Runtime& runtime, const std::string& dataFolder = DefaultDataFolder());

// RegisterGameContent, then the scene with this build index is loaded.
void BootScene(Runtime& runtime, int buildIndex, const std::string& dataFolder = DefaultDataFolder());

// The scene a command line names: "game" (from its opening) or "prototype"; nullopt for others.
std::optional<int> SceneByName(std::string_view name);
// The names SceneByName knows, for messages: "game, prototype".
std::string SceneOptionNames();

}  // namespace pw::content

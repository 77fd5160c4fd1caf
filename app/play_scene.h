// What `popworks play` shows: the one place that says which scenes the desktop front end runs.
#pragma once

#include <string>
#include <vector>

namespace pw {

class Runtime;

// Registers the game's content in `runtime`, applies the run's settings overrides (already
// checked) and asks for the scene with this build index (it is built at the start of the next
// frame).
void SetUpPlayScenes(Runtime& runtime, int firstScene, const std::vector<std::string>& overrides);

}  // namespace pw

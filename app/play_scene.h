// What `popworks play` shows: the one place that says which scenes the desktop front end runs.
#pragma once

namespace pw {

class Runtime;

// Registers the game's content in `runtime` and asks for the scene with this build index (it is
// built at the start of the next frame).
void SetUpPlayScenes(Runtime& runtime, int firstScene);

}  // namespace pw

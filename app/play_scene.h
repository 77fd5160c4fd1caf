// What `popworks play` shows: the one place that says which scenes the desktop front end runs.
#pragma once

namespace pw {

class Runtime;

// Registers the scenes to play in `runtime` and asks for the first one (it is built at the start
// of the next frame). Today that is the renderer's demo machine; the game's own scenes go here
// once they exist, by registering them instead.
void SetUpPlayScenes(Runtime& runtime);

}  // namespace pw

// Headless runs are the same for the same seed whatever the machine's load. The network answers
// in wall time, so a frame loop that never waits hands an answer to whichever frame the wall
// clock happened to reach (a loaded machine's run sees the consent sequence's location later in
// game time and plays on differently). A headless loop calls this before each frame: while a
// request is out it waits, in wall time, for an answer (every request has its own total
// timeout, so the wait ends), and the answer arrives in the next frame.
#pragma once

#include "engine/core/runtime.h"

namespace pw {

void AwaitNetworkAnswers(Runtime& runtime);

}  // namespace pw

// The debug console as scene content: a log view over the whole game (hidden at first), a
// clear button, and its two switches, F1 and five quick taps in the top-right corner. It survives scene loads, so it shows the log of the whole run.
#pragma once

#include "engine/core/game_object.h"

namespace pw::content {

GameObject& AddDebugConsole();

}  // namespace pw::content

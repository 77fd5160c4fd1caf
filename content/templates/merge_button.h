// The merge button of a level: a screen canvas with one button that runs the merge action. The
// board shows and hides it.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pw {
class XDispenserMoveController;
}

namespace pw::content {

// Builds the canvas under `parent` and binds the button to `mover` (click, then InsDispenser).
// Returns the button's object.
GameObject& AddMergeButton(Transform& parent, XDispenserMoveController& mover);

}  // namespace pw::content

// Which touches belong to the machine: a finger that comes down on no control (no button, toggle
// or tap handler takes it) touches the machine, whatever panel picture it lands on. The rod's
// boost and the ring that shows it both follow this one rule, so a tap on an upgrade button buys
// the upgrade and leaves the rod alone.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace pw {

// Where the first touch came down on the machine this frame (screen pixels from the bottom-left),
// or nothing: no touch began this frame, or a control took it.
std::optional<Vec2> MachineTouchBegan();

}  // namespace pw

// The number texts live with the engine (the toolkit's logs print numbers the same way); the
// game's code keeps including them from here.
#pragma once

#include "engine/core/number_text.h"

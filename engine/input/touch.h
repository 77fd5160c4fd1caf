// A touch as game code polls it: where it is and what it did in this frame.
#pragma once

#include "engine/core/math.h"

namespace pw {

enum class TouchPhase {
    Began,       // put down since the last frame: this phase lasts exactly one frame
    Moved,       // moved since the last frame
    Stationary,  // held still
    Ended,       // lifted since the last frame; the touch is gone in the next frame
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // screen pixels from the bottom-left corner
    Vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace pw

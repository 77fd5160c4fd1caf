// The running runtime's clock as game code reads it. Its tick units are in engine/base/ticks.h.
#pragma once

#include <cstdint>

#include "engine/base/ticks.h"

namespace pw {

// Read-only views of the running runtime's clock, in seconds.
struct Time {
    static float time();               // scaled game time at the start of this frame
    static double timeAsDouble();
    static float deltaTime();          // scaled frame time; the fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // >= 0
    static int64_t frameCount();
    static double realtimeSinceStartup();   // unscaled time, sum of frame times
};

}  // namespace pw

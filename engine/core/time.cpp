/*
 * Answers each clock query from the current runtime, which must exist when the call is made, and
 * hands out seconds instead of ticks.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace pw {

// Narrowed to float last: near 100000 s neighbouring floats are 1/128 s apart, so long runs need
// timeAsDouble for fine differences.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return TicksToSeconds(Runtime::Current().timeTicks()); }
float Time::deltaTime() { return static_cast<float>(TicksToSeconds(Runtime::Current().deltaTicks())); }
float Time::unscaledDeltaTime() { return static_cast<float>(TicksToSeconds(Runtime::Current().unscaledDeltaTicks())); }
float Time::fixedDeltaTime() { return static_cast<float>(Runtime::Current().fixedDeltaTime()); }
float Time::timeScale() { return Runtime::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().set_timeScale(scale); }
int64_t Time::frameCount() { return Runtime::Current().frameCount(); }
double Time::realtimeSinceStartup() { return TicksToSeconds(Runtime::Current().realtimeTicks()); }

}  // namespace pw

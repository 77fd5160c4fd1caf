// Game time units. The runtime counts time in integer ticks (3,600,000 per second) so that common
// frame times (1/60, 1/30, 1/144 s), the fixed step (0.02 s) and decimal waits (0.1, 0.3, 0.31 s)
// are exact and sums of them never drift: a 0.5 s wait started at frame 0 fires at frame 30 at
// 60 fps, not a frame late. Seconds given by game code are rounded to the nearest tick.
#pragma once

#include <cmath>
#include <cstdint>

namespace pw {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 3'600'000;

// The longest span of game time a run may be asked for: half of what the tick clock holds from
// zero (about 40,000 years), so that waits scheduled near its end cannot overflow it either.
inline constexpr double kMaxRunSeconds = static_cast<double>(INT64_MAX / kTicksPerSecond / 2);

inline Ticks SecondsToTicks(double s) { return static_cast<Ticks>(std::llround(s * kTicksPerSecond)); }
inline double TicksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

}  // namespace pw

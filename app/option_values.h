// Strict readers for the values of command-line options. Each reads the whole text or refuses it
// (no trailing junk, no wrap-around, no silent clamping) and says why in words for the user.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

// The largest window or picture side `play` accepts. The game is laid out for a phone held
// upright; 4096 covers every display we target, while a 16384 x 16384 offscreen picture would need
// gigabytes of buffers.
inline constexpr int kMaxWindowSide = 4096;

// The latest day --date takes: every day of a run must lie well inside what the system clock's
// time points can hold (they end in April 2262).
inline constexpr int kLastDateYear = 2200;

// `balance`: players at once. Each is a process with a profile folder of its own; beyond this
// the run is a mistake, not a workload. (The bound on players is the plan's, balance_plan.h.)
inline constexpr int kMaxBalanceJobs = 1024;

// Each returns an empty string when `text` is good (and sets the value), else the reason, which
// names the option's own unit.
std::string ReadSeconds(std::string_view text, double& seconds);      // finite, 0 to kMaxRunSeconds
// A number of minutes, finite, 0 to kMaxRunSeconds / 60; `seconds` receives it in seconds.
std::string ReadMinutes(std::string_view text, double& seconds);
std::string ReadFrameCount(std::string_view text, int& frames);       // a decimal integer, 0 or more
// A whole number of `unit` ("players", "jobs") from `least` to `most`.
std::string ReadCount(std::string_view text, const char* unit, int least, int most, int& count);
// A day as YYYY-MM-DD, from 1970-01-01 to the end of kLastDateYear; `morning` receives 09:00
// local time of that day.
std::string ReadDate(std::string_view text, std::chrono::system_clock::time_point& morning);
std::string ReadSeed(std::string_view text, std::uint64_t& seed);     // a decimal 64-bit unsigned integer
std::string ReadWindowSize(std::string_view text, int& width, int& height);  // "WxH", 1 to kMaxWindowSide
std::string ReadFolder(std::string_view text, std::string& folder);   // any path but an empty one
// "X,Y@FRAME": finite pixel coordinates and a frame from 1 on.
std::string ReadTap(std::string_view text, float& x, float& y, int& frame);

}  // namespace pw

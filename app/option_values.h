// Strict readers for the values of command-line options. Each reads the whole text or refuses it
// (no trailing junk, no wrap-around, no silent clamping) and says why in words for the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

// The largest window or picture side `play` accepts. The game is laid out for a phone held
// upright; 4096 covers every display we target, while a 16384 x 16384 offscreen picture would need
// gigabytes of buffers.
inline constexpr int kMaxWindowSide = 4096;

// Each returns an empty string when `text` is good (and sets the value), else the reason.
std::string ReadSeconds(std::string_view text, double& seconds);      // finite, 0 to kMaxRunSeconds
std::string ReadFrameCount(std::string_view text, int& frames);       // a decimal integer, 0 or more
std::string ReadSeed(std::string_view text, std::uint64_t& seed);     // a decimal 64-bit unsigned integer
std::string ReadWindowSize(std::string_view text, int& width, int& height);  // "WxH", 1 to kMaxWindowSide
std::string ReadFolder(std::string_view text, std::string& folder);   // any path but an empty one
// "X,Y@FRAME": finite pixel coordinates and a frame from 1 on.
std::string ReadTap(std::string_view text, float& x, float& y, int& frame);

}  // namespace pw

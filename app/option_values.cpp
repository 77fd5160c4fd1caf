// See option_values.h.
#include "app/option_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/ticks.h"

namespace pw {

namespace {

// Digits only: from_chars alone would take a leading '-' for a signed type, and a sign, blank or
// suffix must not slip through as part of a number.
template <typename Int>
bool ReadDecimal(std::string_view text, Int& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for the type passes the digit test but comes back as out of range, with
    // value left as it was. ReadFrameCount and ReadSeed rely on this when they pass the caller's
    // variable straight in.
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string ReadSeconds(std::string_view text, double& seconds) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range is let through here on purpose: 1e999 is a well-formed number, and the limit
    // check below gives it a fitting reason.
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
        return "must be a number of seconds, not '" + std::string(text) + "'";
    // from_chars accepts inf and nan as numbers. A nan must be caught here, because both
    // comparisons below are false for it.
    if (error != std::errc::result_out_of_range && !std::isfinite(value))
        return "must be a finite number of seconds, not '" + std::string(text) + "'";
    if (error == std::errc::result_out_of_range || value > kMaxRunSeconds)
        return "must be at most " + std::to_string(static_cast<long long>(kMaxRunSeconds)) +
               " seconds (what the game clock can hold), not '" + std::string(text) + "'";
    if (value < 0) return "must not be negative";
    seconds = value;
    return {};
}

std::string ReadFrameCount(std::string_view text, int& frames) {
    if (!ReadDecimal(text, frames))
        return "must be a whole number of frames from 0 to " + std::to_string(std::numeric_limits<int>::max()) +
               ", not '" + std::string(text) + "'";
    return {};
}

std::string ReadSeed(std::string_view text, std::uint64_t& seed) {
    if (!ReadDecimal(text, seed))
        return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
               ", not '" + std::string(text) + "'";
    return {};
}

std::string ReadWindowSize(std::string_view text, int& width, int& height) {
    const std::string bad = "must be WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxWindowSide) +
                            " pixels (the largest the renderer is made for), not '" + std::string(text) + "'";
    // Splits at the first x: 540x960 gives 540 and 960. In 540x960x2 the second part is 960x2,
    // which ReadDecimal refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return bad;
    int w = 0, h = 0;
    if (!ReadDecimal(text.substr(0, x), w) || !ReadDecimal(text.substr(x + 1), h)) return bad;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return bad;
    // Assigned only once both sides are good, so a refused text such as 540x0 leaves the caller's
    // size untouched.
    width = w;
    height = h;
    return {};
}

std::string ReadTap(std::string_view text, float& x, float& y, int& frame) {
    const std::string bad = "must be X,Y@FRAME (finite pixel coordinates, frames counting from 1), not '" +
                            std::string(text) + "'";
    const std::size_t comma = text.find(',');
    const std::size_t at = text.find('@');
    // The order matters for the length at - comma - 1 below, which is unsigned and would wrap if
    // the @ came first. For 10,20@5 the comma is at 2 and the @ at 5, so the middle part is the
    // two characters 20.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return bad;
    auto readFloat = [](std::string_view part, float& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return !part.empty() && error == std::errc{} && end == part.data() + part.size() && std::isfinite(value);
    };
    float px = 0, py = 0;
    int f = 0;
    // Coordinates may be fractional or negative, but the frame is digits only and starts at 1, so
    // 10,20@0 is refused.
    if (!readFloat(text.substr(0, comma), px) || !readFloat(text.substr(comma + 1, at - comma - 1), py) ||
        !ReadDecimal(text.substr(at + 1), f) || f < 1)
        return bad;
    x = px;
    y = py;
    frame = f;
    return {};
}

std::string ReadFolder(std::string_view text, std::string& folder) {
    if (text.empty()) return "must name a folder (an empty path names none)";
    folder = std::string(text);
    return {};
}

}  // namespace pw

// See option_values.h.
#include "app/option_values.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/base/ticks.h"

namespace pw {

namespace {

// Digits only: from_chars alone would take a leading '-' for a signed type, and a sign, blank or
// suffix must not slip through as part of a number.
template <typename Int>
bool ReadDecimal(std::string_view text, Int& value) {
    // Empty text is refused here too. Leading zeros are fine, so "007" reads as 7, which the month
    // and day fields of a date depend on.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // A number too big for `Int` comes back as an error and leaves `value` untouched, so callers
    // may pass their output straight in.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

namespace {

// A span of game time in `unit`s of `unitSeconds` each, up to what the game clock holds.
std::string ReadSpan(std::string_view text, const char* unit, double unitSeconds, double& seconds) {
    // The checks below run in a fixed order, so that the message fits the mistake, and `seconds`
    // is written only once all have passed.
    const std::string quoted = "'" + std::string(text) + "'";
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
        return "must be a number of " + std::string(unit) + ", not " + quoted;
    // from_chars also accepts "inf" and "nan". NaN has to be caught here, because it compares
    // false with everything and would slip past both range checks below.
    if (error != std::errc::result_out_of_range && !std::isfinite(value))
        return "must be a finite number of " + std::string(unit) + ", not " + quoted;
    // The limit is counted in the caller's unit and rounded down, so the whole number printed in
    // the message is itself accepted.
    const double most = std::floor(kMaxRunSeconds / unitSeconds);
    // On a range error from_chars leaves `value` at 0, so the error code must be tested as well:
    // "1e999" would otherwise read as a span of zero.
    if (error == std::errc::result_out_of_range || value > most)
        return "must be at most " + std::to_string(static_cast<long long>(most)) + " " + unit +
               " (what the game clock can hold), not " + quoted;
    if (value < 0) return "must not be negative, not " + quoted;
    seconds = value * unitSeconds;
    return {};
}

}  // namespace

std::string ReadSeconds(std::string_view text, double& seconds) { return ReadSpan(text, "seconds", 1.0, seconds); }

// The result is in seconds although the text is in minutes: "1.5" gives 90.
std::string ReadMinutes(std::string_view text, double& seconds) { return ReadSpan(text, "minutes", 60.0, seconds); }

// Both bounds are inclusive. `count` keeps its earlier value on a refusal, since the number is
// read into a local first.
std::string ReadCount(std::string_view text, const char* unit, int least, int most, int& count) {
    int value = 0;
    if (!ReadDecimal(text, value) || value < least || value > most)
        return "must be a whole number of " + std::string(unit) + " from " + std::to_string(least) + " to " +
               std::to_string(most) + ", not '" + std::string(text) + "'";
    count = value;
    return {};
}

std::string ReadDate(std::string_view text, std::chrono::system_clock::time_point& morning) {
    const std::string bad = "must be a day as YYYY-MM-DD from 1970-01-01 to " + std::to_string(kLastDateYear) +
                            "-12-31, not '" + std::string(text) + "'";
    // The fixed length and dash positions make the `substr` calls below valid and force two-digit
    // months and days: "2024-3-05" is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return bad;
    int year = 0, month = 0, day = 0;
    if (!ReadDecimal(text.substr(0, 4), year) || !ReadDecimal(text.substr(5, 2), month) ||
        !ReadDecimal(text.substr(8, 2), day))
        return bad;
    if (year < 1970 || year > kLastDateYear || month < 1 || month > 12 || day < 1 || day > 31) return bad;
    // mktime counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5. The -1
    // lets the library work out whether daylight saving time applies that day.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 9;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime rolls an impossible day into the next month instead of failing: 31 February 2023
    // comes back as 3 March. Comparing the fields with what was asked exposes that.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) return bad;  // 31 February
    morning = std::chrono::system_clock::from_time_t(t);
    return {};
}

// Zero is accepted, and a refused text leaves `frames` as it was.
std::string ReadFrameCount(std::string_view text, int& frames) {
    if (!ReadDecimal(text, frames))
        return "must be a whole number of frames from 0 to " + std::to_string(std::numeric_limits<int>::max()) +
               ", not '" + std::string(text) + "'";
    return {};
}

// Takes the full unsigned 64-bit range; one past the maximum is refused, not wrapped round.
std::string ReadSeed(std::string_view text, std::uint64_t& seed) {
    if (!ReadDecimal(text, seed))
        return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
               ", not '" + std::string(text) + "'";
    return {};
}

std::string ReadWindowSize(std::string_view text, int& width, int& height) {
    const std::string bad = "must be WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxWindowSide) +
                            " pixels (the largest the renderer is made for), not '" + std::string(text) + "'";
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return bad;
    int w = 0, h = 0;
    // The split is at the first 'x', so "540x960" gives 540 and 960. A second 'x' lands in the
    // height and fails as a non-digit, and a missing side fails as empty.
    if (!ReadDecimal(text.substr(0, x), w) || !ReadDecimal(text.substr(x + 1), h)) return bad;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return bad;
    width = w;
    height = h;
    return {};
}

std::string ReadTap(std::string_view text, float& x, float& y, int& frame) {
    const std::string bad = "must be X,Y@FRAME (finite pixel coordinates, frames counting from 1), not '" +
                            std::string(text) + "'";
    const std::size_t comma = text.find(',');
    const std::size_t at = text.find('@');
    // The '@' must follow the comma, or the length `at - comma - 1` below would wrap round to a
    // huge unsigned value.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return bad;
    // Unlike ReadDecimal this takes a sign and a fraction, so coordinates may be negative. "inf"
    // and "nan" parse but are turned away by `isfinite`.
    auto readFloat = [](std::string_view part, float& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return !part.empty() && error == std::errc{} && end == part.data() + part.size() && std::isfinite(value);
    };
    float px = 0, py = 0;
    int f = 0;
    // "120,300.5@10" gives 120, 300.5 and frame 10. Frame 0 passes ReadDecimal, hence the separate
    // test. The outputs are assigned together below, so a refusal changes none of them.
    if (!readFloat(text.substr(0, comma), px) || !readFloat(text.substr(comma + 1, at - comma - 1), py) ||
        !ReadDecimal(text.substr(at + 1), f) || f < 1)
        return bad;
    x = px;
    y = py;
    frame = f;
    return {};
}

std::string ReadFolder(std::string_view text, std::string& folder) {
    // Emptiness is the only thing checked; whether the folder exists or can be used is not looked
    // at here. An empty path must be refused because ApplyCommonOptions takes an empty string to
    // mean the option was not given.
    if (text.empty()) return "must name a folder (an empty path names none)";
    folder = std::string(text);
    return {};
}

}  // namespace pw

/*
 * Converts between colour vectors and hexadecimal text, one byte per channel: FromColor rounds
 * each channel to a byte, and ToColor packs the digits into one 32-bit value before splitting it.
 */
#include "engine/core/color_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace pw {

namespace {
int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string ColorUtils::FromColor(const Vec4& color) {
    // Eight chars hold the six digits and the terminator, since Byte clamps each channel to two
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", Byte(color.x), Byte(color.y), Byte(color.z));
    return text;
}

std::optional<Vec4> ColorUtils::ToColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    // Shifts the colour up to make room for an opaque alpha: FF8000 becomes FF8000FF.
    if (text.size() == 6) value = value << 8 | 0xFFu;
    return Vec4(static_cast<float>(value >> 24 & 0xFF) / 255.0f, static_cast<float>(value >> 16 & 0xFF) / 255.0f,
                static_cast<float>(value >> 8 & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f);
}

}  // namespace pw

// Hexadecimal colour texts of logs and settings fields: "RRGGBB" out, "RRGGBB" or
// "RRGGBBAA" (with or without a leading "#") in. Colours are RGBA in [0, 1].
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace pw {

class ColorUtils {
public:
    ColorUtils() = delete;
    // Six upper-case hexadecimal digits, red, green, blue; alpha is dropped.
    static std::string FromColor(const Vec4& color);
    // Six digits get an opaque alpha. Anything else (wrong length, a non-hex digit) is nullopt.
    static std::optional<Vec4> ToColor(std::string_view text);
};

}  // namespace pw

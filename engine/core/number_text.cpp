// Player-facing number text. The float digits come from the exact decimal expansion of the value
// (printf with enough digits is exact for every float), so the rounding does not depend on a
// binary-to-decimal shortcut and is the same on every platform.
#include "engine/core/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pw {
namespace {

constexpr int kSignificant = 7;

}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // A float's exact decimal expansion has at most 112 significant digits.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(static_cast<double>(value)));
    const char* e = std::strchr(buffer, 'e');
    std::string digits(1, buffer[0]);
    digits.append(static_cast<const char*>(buffer) + 2, e);  // skip the decimal point, whatever the locale made it
    int exponent = std::atoi(e + 1);

    std::string kept = digits.substr(0, kSignificant);
    if (digits[kSignificant] >= '5') {
        int i = kSignificant - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.assign(kSignificant, '0');
            kept[0] = '1';
            ++exponent;
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= kSignificant) {
        text += kept[0];
        if (kept.size() > 1) text.append(".").append(kept, 1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        text += exponentText;
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (kept.size() <= integerDigits) {
            text.append(kept).append(integerDigits - kept.size(), '0');
        } else {
            text.append(kept, 0, integerDigits).append(".").append(kept, integerDigits);
        }
    } else {
        text.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(kept);
    }
    return text;
}

std::string IntText(std::int64_t value) { return std::to_string(value); }

}  // namespace pw

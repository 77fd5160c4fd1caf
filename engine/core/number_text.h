// Numbers as the player sees them, and as log lines print them: integers in plain decimal,
// floats in general format with at most seven significant digits, independent of the locale.
#pragma once

#include <cstdint>
#include <string>

namespace pw {

// Rounds to seven significant digits (halves away from zero, on the float's exact value), strips
// trailing zeros, and switches to scientific notation ("1.234568E+07", "1E-05") when the decimal
// exponent is below -4 or at least 7. Negative zero reads "0"; NaN and infinities read "NaN",
// "Infinity" and "-Infinity".
std::string FloatText(float value);

std::string IntText(std::int64_t value);

}  // namespace pw

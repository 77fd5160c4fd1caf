// Game seconds as the sim reports write them: to the millisecond, so that the numbers of a
// report read the same on every machine and a report repeats byte for byte.
#pragma once

#include <cstdint>

namespace pw {

inline double ReportSeconds(double seconds) {
    return static_cast<double>(static_cast<std::int64_t>(seconds * 1000.0 + 0.5)) / 1000.0;
}

}  // namespace pw

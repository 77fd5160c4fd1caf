// The memory the running process holds (resident set), for the soak run's memory-over-time line.
#pragma once

#include <cstdint>

namespace pw {

// Kibibytes resident now; 0 where the system does not say.
std::int64_t ResidentKiB();

}  // namespace pw

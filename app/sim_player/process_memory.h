// The memory the running process holds, for the soak run's memory-over-time line: the resident
// set (what the system charges) and the heap bytes in use (what the program holds). Told apart,
// they show whether a growing resident set is the program keeping more or the allocator keeping
// freed memory in pieces.
#pragma once

#include <cstdint>

namespace pw {

// Kibibytes resident now; 0 where the system does not say.
std::int64_t ResidentKiB();
// Kibibytes of heap handed out and not yet freed; 0 where the allocator does not say.
std::int64_t HeapInUseKiB();

}  // namespace pw

/*
 * Reads the process's memory figures from the system and the C library, giving 0 where there are
 * none.
 */
#include "app/sim_player/process_memory.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>

namespace pw {

std::int64_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts pages, so with 4096-byte pages 100 resident pages give 400 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::int64_t HeapInUseKiB() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Adds blocks mapped on their own to those in use inside the arenas.
    return static_cast<std::int64_t>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

}  // namespace pw

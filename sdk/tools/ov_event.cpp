#include "sdk/tools/ov_event.h"

namespace pw {

uint64_t NextOVSubscriptionId() {
    // Main thread only, like every hub call.
    static uint64_t next = 0;
    return ++next;
}

}  // namespace pw

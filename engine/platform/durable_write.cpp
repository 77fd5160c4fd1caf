// See durable_write.h.
#include "engine/platform/durable_write.h"

#include <utility>

namespace pw {

namespace {
// Holds a single listener, built on first use, and calls it directly on the notifying thread.
DurableWriteListener& Listener() {
    static DurableWriteListener listener;
    return listener;
}
}  // namespace

void SetDurableWriteListener(DurableWriteListener listener) { Listener() = std::move(listener); }

void NotifyDurableWrite(const std::filesystem::path& file) {
    // An empty listener tests false; calling it would throw.
    if (const DurableWriteListener& listener = Listener()) listener(file);
}

}  // namespace pw

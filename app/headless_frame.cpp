// See headless_frame.h.
#include "app/headless_frame.h"

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/net/http_client.h"

namespace pw {

namespace {
constexpr std::chrono::seconds kLongestNetworkWait{120};
}  // namespace

void RunHeadlessFrame(Runtime& runtime) {
    // With no HttpClient module, or one with nothing pending, the frame runs at once; otherwise
    // outstanding requests finish first, so their answers are there for it.
    if (HttpClient* http = runtime.FindModule<HttpClient>(); http && http->pendingCount() > 0)
        http->WaitForAllFinished(kLongestNetworkWait);
    runtime.RunFrames(1);
}

}  // namespace pw

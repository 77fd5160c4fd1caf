// The asynchronous advertising identifier request; see advertising_id_request.h.
#include "engine/platform/guarded_call.h"
#include "engine//core/advertising_id_request.h"

#include <exception>
#include <utility>

#include "engine/platform/advertising_id.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"

namespace pw {

void AdvertisingIdRequests::Request(Callback callback) {
    pending_.push_back(Pending{Runtime::Current().frameCount(), std::move(callback)});
}

void AdvertisingIdRequests::DeliverCallbacks() {
    if (pending_.empty()) return;
    const int64_t frame = Runtime::Current().frameCount();
    // Taken out first: a callback may ask again, and that request waits for the next frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    if (due.empty()) return;
    const std::string identifier = AdvertisingId(DataDirectory());
    for (Pending& p : due) {
        if (!p.callback) continue;
        GuardedCall("advertising id: a callback", [&] { p.callback(identifier); });
    }
}

}  // namespace pw

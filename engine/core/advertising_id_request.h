// The engine's advertising identifier request: asynchronous, as on a phone, where the platform
// answers from another process. The callback never runs inside the call that asked; it arrives
// on the main thread in a later frame, in the frame step where routines, delayed calls and HTTP
// completions run. The answer is the platform's (engine/platform/advertising_id.h) at that
// moment, for the data folder in use. Requests still waiting when the runtime goes away are
// never answered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"

namespace pw {

class AdvertisingIdRequests final : public RuntimeModule {
public:
    using Callback = std::function<void(const std::string& identifier)>;

    // The runtime's requests (made on first use).
    static AdvertisingIdRequests& Get() { return Runtime::Current().Module<AdvertisingIdRequests>(); }

    void Request(Callback callback);
    size_t pendingCount() const { return pending_.size(); }

    // Frame step 6: answers the requests made before this frame, in the order they were made.
    void DeliverCallbacks() override;

private:
    struct Pending {
        int64_t frame;  // the runtime's frame count when asked
        Callback callback;
    };
    std::vector<Pending> pending_;
};

}  // namespace pw

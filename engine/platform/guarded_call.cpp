// See guarded_call.h.
#include "engine/platform/guarded_call.h"

#include "engine/platform/log.h"

namespace pw {

void ReportCallbackException(const std::string& what, const char* reason) noexcept {
    // The report itself must not throw past the guard (say, out of memory building the line).
    try {
        Log::Error(what + " threw: " + reason);
    } catch (...) {
    }
}

}  // namespace pw

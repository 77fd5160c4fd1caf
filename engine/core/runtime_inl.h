// Inline parts of runtime.h that need the whole class.
#pragma once

#include <string>

#include "engine/platform/guarded_call.h"

namespace pw {

void ReportComponentException(const Component& c, const char* moment, const char* what);

template <class F>
void Runtime::Guarded(const Component& c, const char* moment, F&& fn) {
    GuardedCall(fn, [&](const char* reason) { ReportComponentException(c, moment, reason); });
}

}  // namespace pw

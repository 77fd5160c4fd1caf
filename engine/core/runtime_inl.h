// Inline parts of runtime.h that need the whole class.
#pragma once

#include <exception>
#include <string>

#include "engine/platform/log.h"

namespace pw {

void ReportComponentException(const Component& c, const char* moment, const char* what);

template <class F>
void Runtime::Guarded(const Component& c, const char* moment, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportComponentException(c, moment, e.what());
    } catch (...) {
        ReportComponentException(c, moment, "unknown exception");
    }
}

}  // namespace pw

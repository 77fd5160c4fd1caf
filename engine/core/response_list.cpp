/*
 * Writes the skipped-entry warning, so the template header needs no logging include; empty labels
 * add no parentheses.
 */
#include "engine/core/response_list.h"

#include "engine/platform/log.h"

namespace pw {

void LogSkippedResponse(const std::string& label) {
    Log::Warning("response skipped: its target was destroyed" + (label.empty() ? std::string() : " (" + label + ")"));
}

}  // namespace pw

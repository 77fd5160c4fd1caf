// The stored form of a launch date: the local date and time as invariant-culture text,
// "MM/dd/yyyy HH:mm:ss", and whole days between two such moments (truncated toward zero, on the
// calendar as the device shows it, so a clock change is not a day).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/local_clock.h"

namespace pw {

std::string InvariantDateText(const LocalDateTime& time);
// Nothing for a text not of that form or not a real date.
std::optional<LocalDateTime> ParseInvariantDate(std::string_view text);
int64_t WholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to);

}  // namespace pw

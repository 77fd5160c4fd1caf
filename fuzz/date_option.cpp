// Fuzz target: the --date reader. Any text must be taken or refused with a reason, never crash;
// a day taken is the day the text names, at 09:00 local time, within the years the reader allows.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "app/option_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::chrono::system_clock::time_point morning;
    const std::string why = pw::ReadDate(text, morning);
    if (!why.empty()) return 0;
    const std::time_t t = std::chrono::system_clock::to_time_t(morning);
    std::tm local{};
    if (!localtime_r(&t, &local)) std::abort();
    char shown[40];  // room for any int, so the compiler sees nothing cut
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (text != shown || local.tm_hour != 9 || local.tm_year + 1900 < 1970 || local.tm_year + 1900 > pw::kLastDateYear)
        std::abort();
    return 0;
}

// The local clock: system local time unless a test installed its own source.
#include "engine/platform/local_clock.h"

#include <ctime>
#include <memory>
#include <mutex>

namespace pw {

namespace {
std::mutex g_mutex;
LocalClock::Source g_source;
}  // namespace

LocalDateTime LocalClock::FromTimePoint(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec;
    result.time = time;
    return result;
}

LocalDateTime LocalClock::Now() {
    Source source;
    {
        std::lock_guard lock(g_mutex);
        source = g_source;  // called outside the lock so a source may itself read the clock
    }
    if (source) return source();
    return FromTimePoint(std::chrono::system_clock::now());
}

void LocalClock::SetSource(Source source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}

}  // namespace pw

// The local clock: today's date and time as the device shows it, injectable for tests.
// All wall-clock reads in game code go through here (game time is the engine's, not this).
#pragma once

#include <chrono>
#include <functional>

namespace pw {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60 (a leap second)
    std::chrono::system_clock::time_point time{};  // the same moment as a time point

    bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    // From the installed source, else the system's local time.
    static LocalDateTime Now();
    // Installs a source (an empty function restores the system clock). Thread-safe.
    static void SetSource(Source source);
    static void ResetSource() { SetSource({}); }

    // A time point broken down in the local time zone.
    static LocalDateTime FromTimePoint(std::chrono::system_clock::time_point time);
};

}  // namespace pw

/*
 * Converts local date-times to fixed-width text and back, and counts the whole days between two of
 * them. Parsing checks the shape first, then the ranges, so its result is a real calendar date.
 * The day count turns both moments into seconds on one continuous scale and divides the
 * difference.
 */
#include "sdk/attribution/invariant_date.h"

#include <cstdio>

namespace pw {

namespace {
// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
int64_t Seconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
           t.hour * 3600 + t.minute * 60 + t.second;
}
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

std::string InvariantDateText(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
    return text;
}

std::optional<LocalDateTime> ParseInvariantDate(std::string_view text) {
    // The pattern is also 19 characters long, so this check keeps pattern[i] in bounds in the loop
    // below.
    if (text.size() != 19) return std::nullopt;
    const char* pattern = "00/00/0000 00:00:00";
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '0' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    const auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    LocalDateTime t;
    t.month = number(0, 2);
    t.day = number(3, 2);
    t.year = number(6, 4);
    t.hour = number(11, 2);
    t.minute = number(14, 2);
    t.second = number(17, 2);
    // The month is checked before DaysInMonth uses it as an array index. 02/29/2024 passes and
    // 02/29/2023 does not; a seconds value of 60 is refused.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// Counts full 24-hour spans, not midnights passed: 23:00 to 01:00 the next day is 0, and 47 hours
// is 1. If `to` is 25 hours earlier, the result is -1.
int64_t WholeDaysBetween(const LocalDateTime& from, const LocalDateTime& to) { return (Seconds(to) - Seconds(from)) / 86400; }

}  // namespace pw

// A line per frame of game time, money and money spent, written straight to the file (no
// buffer), so that a process killed at any moment has told what it held up to its last frame.
// The soak run compares it with what the killed game left on disk.
#pragma once

#include <cstdint>
#include <string>

namespace pw {

class MoneyTrace {
public:
    explicit MoneyTrace(const std::string& path);  // empty: no trace
    ~MoneyTrace();
    MoneyTrace(const MoneyTrace&) = delete;
    MoneyTrace& operator=(const MoneyTrace&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    void Append(double seconds, std::int64_t money, std::int64_t spent);

private:
    int fd_ = -1;
};

}  // namespace pw

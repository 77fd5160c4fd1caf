/*
 * Appends one text line per call to a file with a direct write, holding nothing back in the
 * process. A negative fd_ means the trace is off, whether the path was empty, the open failed or a
 * write failed.
 */
#include "app/sim_player/money_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pw {

MoneyTrace::MoneyTrace(const std::string& path) {
    if (!path.empty()) fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (!path.empty() && fd_ < 0) std::fprintf(stderr, "popworks sim: cannot open the money trace %s\n", path.c_str());
}

MoneyTrace::~MoneyTrace() {
    if (fd_ >= 0) ::close(fd_);
}

// Callers test the trace with its bool operator first, because a failed write turns it off
// mid-run.
void MoneyTrace::Append(double seconds, std::int64_t money, std::int64_t spent) {
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%.4f %lld %lld\n", seconds, static_cast<long long>(money),
                                static_cast<long long>(spent));
    if (n > 0 && ::write(fd_, line, static_cast<std::size_t>(n)) < 0) {
        // A full disk ends the trace, not the game.
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace pw

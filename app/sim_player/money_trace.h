// A line per frame of what the player holds: game time, money, money spent, then the levels of
// the four upgrades (income, speed, arms, dispenser) and the board's dispenser counts per merge
// level, each comma-separated:
//     12.3500 480 1250 3,2,1,2 1,1,0,0,0,0
// Until the game scene has loaded the player's saves (the opening runs before it), the last two
// fields are "-": the upgrades then hold their tuning values, not the player's.
// Written straight to the file (no buffer), so that a process killed at any moment has told what it
// held up to its last frame: the soak run compares it with what the killed game left on disk. The
// file must be a regular file (a FIFO would hold the run at its first frame); a write that fails
// ends the trace and is reported by Close.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/runtime_module.h"

namespace pw {

class Runtime;

// Runs the trace's line at the end of every frame. Made before the settings flusher, so that
// its end of frame comes first: a frame's line is on disk before anything the frame saved, and a
// kill between the two leaves the disk behind the trace, never ahead of it.
class FrameEndHook final : public RuntimeModule {
public:
    std::function<void()> hook;
    void EndOfFrame(double) override {
        if (hook) hook();
    }
};

class MoneyTrace {
public:
    explicit MoneyTrace(const std::string& path);  // empty: no trace
    ~MoneyTrace();
    MoneyTrace(const MoneyTrace&) = delete;
    MoneyTrace& operator=(const MoneyTrace&) = delete;

    void Append(double seconds, std::int64_t money, std::int64_t spent, Runtime& runtime);
    // Closes the file; what went wrong since it was named (empty when all is well or no trace).
    std::string Close();
    // What went wrong so far (at once, for a path that cannot be opened as a trace).
    const std::string& error() const { return error_; }

private:
    std::string path_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace pw

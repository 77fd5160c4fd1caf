// The signals that end a run of the game the way the game quits: SIGINT (an interrupt), SIGTERM
// (asked to stop) and SIGHUP (the terminal went away). While a StopSignals lives, each only notes
// itself; the run looks between two frames and quits, so the quit saves happen.
#pragma once

#include <csignal>

namespace pw {

class StopSignals {
public:
    StopSignals();   // installs the handlers; a signal noted under an outer one is kept
    ~StopSignals();  // puts the previous handlers back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal noted since, or 0.
    static int Received();
    static bool Requested() { return Received() != 0; }

private:
    struct sigaction old_[3] {};
};

// "SIGINT", "SIGTERM", "SIGHUP"; "another signal" for any other.
const char* StopSignalName(int signal);

// A file that cannot grow (ulimit -f) sends SIGXFSZ, whose default ends the process at once:
// ignored, the write fails with EFBIG and is a write error like any other. Once, at startup.
void TreatFileSizeLimitAsWriteError();

}  // namespace pw

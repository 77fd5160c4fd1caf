// See stop_signals.h.
#include "app/stop_signals.h"

namespace pw {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// This type can be written whole from a handler, and volatile makes the polling code read it
// afresh each time.
volatile std::sig_atomic_t g_received = 0;

// Only stores the number, as little else is allowed in a handler. A later signal replaces an
// earlier one.
extern "C" void NoteStop(int signal) { g_received = signal; }

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // Each previous handler is kept at its signal's index for the destructor.
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &old_[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &old_[i], nullptr);
}

int StopSignals::Received() { return g_received; }

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "another signal";
    }
}

void TreatFileSizeLimitAsWriteError() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace pw

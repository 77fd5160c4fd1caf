// popworks collector: the tracking endpoint's receiving end on this machine, for development
// and tests. Kept out of main.cpp, which only declares its options. It listens on loopback:
// its CORS rule lets in every page served on this machine, which is sound only while nothing
// from elsewhere can reach it, so another address needs its own option and is said at start.
#pragma once

#include <string>

namespace pw {

struct CollectorOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    bool beyondLoopback = false;     // a host that is not loopback is refused without this
    int port = 8787;                 // 0: any free port (printed)
    std::string secretFile;          // empty: the secret the game's settings ship
    std::string out;                 // empty: collector-events.jsonl in the data directory
};

// Serves until interrupted (SIGINT or SIGTERM, however soon after start); 0 after a clean stop,
// 2 when it cannot start (port or events file in use, a FIFO as the events file, ...).
int CollectorCommand(const CollectorOptions& options);

}  // namespace pw

// popworks collector: the tracking endpoint's receiving end on this machine, for development
// and tests. Kept out of main.cpp, which only declares its options.
#pragma once

#include <string>

namespace pw {

struct CollectorOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 8787;                 // 0: any free port (printed)
    std::string secretFile;          // empty: the secret the game's settings ship
    std::string out;                 // empty: collector-events.jsonl in the data directory
};

// Serves until interrupted (SIGINT or SIGTERM); 0 after a clean stop, 2 when it cannot start.
int CollectorCommand(const CollectorOptions& options);

}  // namespace pw

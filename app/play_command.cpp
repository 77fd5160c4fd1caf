// `popworks play`: the game in a window. Until the desktop front end exists it runs the game
// headless and says so.
#include <cstdio>

#include "app/commands.h"

namespace pw {

int PlayCommand(const PlayOptions& options) {
    (void)options;
    std::puts("popworks: the engine core, platform services and save files are in place;");
    std::puts("the game scene and its window are still to come.");
    return 0;
}

}  // namespace pw

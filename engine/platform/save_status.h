// Whether the player's progress is reaching its storage, in one place for whatever says so (the
// game's line on the screen, the sim's report, the desktop's standard error). Two things can fail:
//  - the flushes of the stored settings and of the saves written with them (the store's
//    writeHealth(): a full disk, a folder that refuses writes), and
//  - in the browser, the copy of the data folder into the page's storage, which can fail on its
//    own after the folder itself was written (a full quota, storage the browser took away).
// Either one means the progress is not where the next start will look for it.
#pragma once

#include <string>

namespace pw {

// Why the progress is not saved at the moment; empty while it is.
std::string SaveTrouble();

// The outcome of the latest copy of the data folder beyond it (the page's storage): why it
// failed, or empty once a copy succeeded. Main thread only; nobody calls it on the desktop.
void SetStorageCopyTrouble(std::string why);

}  // namespace pw

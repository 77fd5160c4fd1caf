// See save_status.h.
#include "engine/platform/save_status.h"

#include <utility>

#include "engine/platform/player_prefs.h"

namespace pw {

namespace {
std::string& StorageCopyTrouble() {
    static std::string trouble;
    return trouble;
}
}  // namespace

std::string SaveTrouble() {
    // The folder first: while it cannot be written, a copy of it holds older progress anyway.
    if (std::string failing = PlayerPrefs::Current().writeHealth().failing; !failing.empty()) return failing;
    return StorageCopyTrouble();
}

void SetStorageCopyTrouble(std::string why) { StorageCopyTrouble() = std::move(why); }

}  // namespace pw

// `popworks prefs dump`: the stored settings as the game would load them. Read-only: a damaged
// file is reported, never moved aside or rewritten (that is the game's job when it starts).
#include <cstdio>
#include <filesystem>

#include "app/commands.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"

namespace pw {

int PrefsDumpCommand() {
    const std::filesystem::path dir = DataDirectoryPath();
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec) && !ec) {
        std::printf("{}\n");  // nothing stored yet: a first launch
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "popworks prefs dump: the data folder %s is not a folder\n", dir.string().c_str());
        return 1;
    }
    const StoredPrefsView view = InspectStoredPrefs(dir);
    for (const std::string& problem : view.problems) std::fprintf(stderr, "popworks prefs dump: %s\n", problem.c_str());
    if (!view.json) {
        std::fprintf(stderr, "popworks prefs dump: no good copy of the stored settings is left; the game would start "
                             "with empty settings, keeping each damaged copy aside as <file>.damaged-N\n");
        return 1;
    }
    if (view.fromBackup)
        std::fprintf(stderr, "popworks prefs dump: showing the backup copy, which the game would use\n");
    std::printf("%s\n", view.json->c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace pw

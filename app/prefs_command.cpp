#include <cstdio>

#include "app/commands.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"

namespace pw {

int PrefsDumpCommand() {
    PlayerPrefs prefs(DataDirectory());
    std::printf("%s\n", prefs.ToJson().c_str());
    return 0;
}

}  // namespace pw

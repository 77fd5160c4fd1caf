// The --scene option of play and sim: a scene's name on the command line to its build index.
#include <cstdio>

#include "app/commands.h"
#include "content/scenes/game_content.h"

namespace pw {

std::optional<int> ResolveScene(const char* command, const std::string& name) {
    std::optional<int> index = content::SceneByName(name);
    if (!index)
        std::fprintf(stderr, "popworks %s: --scene must be one of %s, not '%s'\n", command, content::SceneOptionNames().c_str(),
                     name.c_str());
    return index;
}

}  // namespace pw

// Level templates. Each level holds the popcorn machine (plate, rod and the seven dispenser slots);
// the merge board fills the slots when the scene starts.
#include "content/levels/levels.h"

#include <string>

#include "content/templates/production_templates.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_manager.h"

namespace pw::content {

void RegisterLevelTemplates(Runtime& runtime) {
    for (int level = 1; level <= kLevelCount; ++level) {
        runtime.RegisterTemplate(LevelManager::TemplatePath(level), [](GameObject& root) {
            machine::BuildMachine(root.transform(), machine::GameProductionAssets(GameAssets::Get()));
        });
    }
}

}  // namespace pw::content

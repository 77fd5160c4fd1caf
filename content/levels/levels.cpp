// Level templates. For now each level is an empty root object; the plate, dispensers and track
// layouts of each level are added to these builders as they are designed.
#include "content/levels/levels.h"

#include <string>

#include "game/foundation/level_manager.h"

namespace pw::content {

void RegisterLevelTemplates(Runtime& runtime) {
    for (int level = 1; level <= kLevelCount; ++level) {
        runtime.RegisterTemplate(LevelManager::TemplatePath(level), [](GameObject& /*root*/) {});
    }
}

}  // namespace pw::content

// See play_scene.h.
#include "app/play_scene.h"

#if PW_HAVE_RENDER

#include "engine/core/runtime.h"
#include "content/scenes/game_content.h"
#include "content/scenes/setting_overrides.h"

namespace pw {

void SetUpPlayScenes(Runtime& runtime, int firstScene, const std::vector<std::string>& overrides) {
    content::BootScene(runtime, firstScene);
    std::string error;
    content::ApplySettingOverrides(runtime, overrides, error);
}

}  // namespace pw

#endif  // PW_HAVE_RENDER

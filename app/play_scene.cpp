// See play_scene.h.
#include "app/play_scene.h"

#if PW_HAVE_RENDER

#include "engine/core/runtime.h"
#include "content/scenes/ad_modules.h"
#include "content/scenes/game_content.h"
#include "content/scenes/setting_overrides.h"

namespace pw {

void SetUpPlayScenes(Runtime& runtime, int firstScene, const std::vector<std::string>& overrides) {
    // A player in the window closes a finished advert with the overlay's button.
    runtime.Module<content::AdvertPresentation>().closeByButton = true;
    content::BootScene(runtime, firstScene);
    std::string error;
    content::ApplySettingOverrides(runtime, overrides, error);
}

}  // namespace pw

#endif  // PW_HAVE_RENDER

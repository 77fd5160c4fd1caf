// See play_scene.h.
#include "app/play_scene.h"

#if PW_HAVE_RENDER

#include "engine/core/runtime.h"
#include "content/scenes/ad_modules.h"
#include "content/scenes/game_content.h"

namespace pw {

void SetUpPlayScenes(Runtime& runtime, int firstScene) {
    // A player in the window closes a finished advert with the overlay's button.
    runtime.Module<content::AdvertPresentation>().closeByButton = true;
    content::BootScene(runtime, firstScene);
}

}  // namespace pw

#endif  // PW_HAVE_RENDER

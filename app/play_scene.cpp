// See play_scene.h.
#include "app/play_scene.h"

#if PW_HAVE_RENDER

#include "engine/core/runtime.h"
#include "content/scenes/game_content.h"

namespace pw {

void SetUpPlayScenes(Runtime& runtime, int firstScene) { content::BootScene(runtime, firstScene); }

}  // namespace pw

#endif  // PW_HAVE_RENDER

// See play_scene.h.
#include "app/play_scene.h"

#if PW_HAVE_RENDER

#include "engine/core/runtime.h"
#include "engine/render/demo_scene.h"

namespace pw {

void SetUpPlayScenes(Runtime& runtime) {
    // The game's scenes have nothing to draw until the machine's models are part of them; until
    // then the demo machine plays. To play the game instead: content::BootGame(runtime);
    // (content/scenes/game_content.h).
    runtime.RegisterScene(0, "Demo", [] { BuildDemoScene(); });
    runtime.LoadScene(0);
}

}  // namespace pw

#endif  // PW_HAVE_RENDER

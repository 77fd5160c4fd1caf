// See play_scene.h.
#include "app/play_scene.h"

#if PW_HAVE_RENDER

#include "engine/core/runtime.h"
#include "engine/render/demo_scene.h"

namespace pw {

void SetUpPlayScenes(Runtime& runtime) {
    runtime.RegisterScene(0, "Demo", [] { BuildDemoScene(); });
    runtime.LoadScene(0);
}

}  // namespace pw

#endif  // PW_HAVE_RENDER

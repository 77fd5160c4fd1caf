#include "game/ads/opening_in.h"

#include "engine/core/runtime.h"
#include "game/foundation/scene_ids.h"

namespace pw {

Routine OpeningIn::Handover() {
    co_await wait;
    Runtime::Current().LoadScene(scene::build::kGame);
}

}  // namespace pw

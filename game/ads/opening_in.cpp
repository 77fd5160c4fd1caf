/*
 * Start launches one routine that holds the opening for wait, then asks the runtime for the scene
 * kGame.
 */
#include "game/ads/opening_in.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "game/foundation/scene_ids.h"

namespace pw {

Routine OpeningIn::Handover() {
    co_await wait;
    Runtime::Current().LoadScene(scene::build::kGame);
}

void OpeningIn::DescribeFields(FieldWriter& out) const {
    out.Field("wait", wait);
}

}  // namespace pw

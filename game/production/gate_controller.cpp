// Copies of kernels at the gate; the copies keep the kernel's state, so they follow the same track
// from the same distance.
#include "game/production/gate_controller.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/foundation/scene_ids.h"

namespace pw {

void GateController::Start() {
    if (WorldText* label = xText.get()) label->set_text(std::to_string(xCorn) + "X");
}

void GateController::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.CompareTag(scene::tag::kPopcorn) || trigger) return;
    const Vec3 at = transform().position();
    for (int i = 0; i < xCorn - 1; ++i) {
        trigger = true;
        Instantiate(body, at, QuatIdentity());
        StartRoutine(Waitins());
    }
}

Routine GateController::Waitins() {
    co_await wait;
    trigger = false;
}

void GateController::DescribeFields(FieldWriter& out) const {
    out.Field("xCorn", xCorn);
    out.Field("trigger", trigger);
    out.Field("xText", xText);
    out.Field("wait", wait);
}

}  // namespace pw

// A ring meeting a "DestroyRing" body goes.
#include "game/production/ring_path_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/foundation/scene_ids.h"

namespace pw {

void RingPathController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(scene::tag::kDestroyRing)) Destroy(gameObject());
}

}  // namespace pw

// Stopping a ring.
#include "game/production/destroy_ring_controller.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/foundation/scene_ids.h"
#include "game/production/ring_path_controller.h"

namespace pw {

void DestroyRingController::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.CompareTag(scene::tag::kRingMove)) return;
    if (RingPathController* follower = body.GetComponent<RingPathController>()) {
        follower->set_enabled(false);  // stops now, not at the end of the frame
        Destroy(*follower);
    }
}

}  // namespace pw

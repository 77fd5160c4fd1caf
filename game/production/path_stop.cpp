// Release of a kernel at the track end.
#include "game/production/path_stop.h"

#include "engine/core/runtime.h"
#include "engine/path/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/scene_ids.h"

namespace pw {

void PathStop::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.CompareTag(scene::tag::kPopcorn)) return;
    if (Transform* at = spawnPoint.get()) body.transform().SetPosition(at->position());
    // The body keeps the speed it had on the track, so the kernel flies on a little from the
    // drop point, as off the end of a chute.
    if (Rigidbody* rb = body.GetComponent<Rigidbody>()) rb->set_isKinematic(false);
    if (PathFollower* follower = body.GetComponent<PathFollower>()) {
        // Disabled at once: its removal waits for the end of the frame, and a follower still
        // running this frame would put the kernel back on the track.
        follower->set_enabled(false);
        Destroy(*follower);
    }
    body.transform().SetParent(nullptr, true);
    if (GameObject* effect = particle.get()) effect->SetActive(true);
    StartRoutine(ParticalNum());
}

Routine PathStop::ParticalNum() {
    if (GameObject* effect = particle.get()) effect->SetActive(true);
    co_await wait;
    if (GameObject* effect = particle.get()) effect->SetActive(false);
}

}  // namespace pw

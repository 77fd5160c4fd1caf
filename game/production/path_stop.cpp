// Release of a kernel at the track end.
#include "game/production/path_stop.h"

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"
#include "game/foundation/scene_ids.h"
#include "game/production/track_release.h"

namespace pw {

void PathStop::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.CompareTag(scene::tag::kPopcorn)) return;
    // The body is moved before the release because ReleaseFromTrack keeps the world pose, so the
    // fall begins at the spawn point. Without a spawn point the kernel is let go where it touched
    // the trigger.
    if (Transform* at = spawnPoint.get()) body.transform().SetPosition(at->position());
    ReleaseFromTrack(body);
    if (GameObject* effect = particle.get()) effect->SetActive(true);
    StartRoutine(ParticalNum());
}

Routine PathStop::ParticalNum() {
    if (GameObject* effect = particle.get()) effect->SetActive(true);
    // The effect is looked up again after the wait, since it may be gone by then.
    co_await wait;
    if (GameObject* effect = particle.get()) effect->SetActive(false);
}

void PathStop::DescribeFields(FieldWriter& out) const {
    out.Field("particle", particle);
    out.Field("spawnPoint", spawnPoint);
    out.Field("wait", wait);
}

}  // namespace pw

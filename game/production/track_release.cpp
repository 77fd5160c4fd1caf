#include "game/production/track_release.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"

namespace pw {

void ReleaseFromTrack(GameObject& body) {
    // The body keeps the speed it had on the track, so the kernel flies on a little from where it
    // is let go, as off the end of a chute.
    if (Rigidbody* rb = body.GetComponent<Rigidbody>()) rb->set_isKinematic(false);
    if (PathFollower* follower = body.GetComponent<PathFollower>()) {
        // Disabled at once: its removal waits for the end of the frame, and a follower still
        // running this frame would put the kernel back on the track.
        follower->set_enabled(false);
        Destroy(*follower);
    }
    body.transform().SetParent(nullptr, true);
}

}  // namespace pw

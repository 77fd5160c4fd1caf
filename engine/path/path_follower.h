// Moves its object along a track at an even speed: every frame the distance travelled grows by
// speed x scaled frame time and the object is placed at the track's point and rotation for that
// distance under the end-of-path rule. When the track's path changes, the distance first jumps to
// the track point nearest the object, so a follower stays where it is on an edited track.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/path/path_component.h"

namespace pw {

class PathFollower : public Component {
public:
    Ref<PathComponent> path;
    EndOfPath endOfPath = EndOfPath::Loop;
    float speed = 5.0f;  // units per second
    float distanceTravelled = 0.0f;

    void Start() override;
    void Update() override;

    // Puts the object at the track's pose for distanceTravelled now.
    void Place();

    // It was given a track that has since been destroyed: it no longer moves its object, and
    // whoever owns the object decides what becomes of it. A follower never given a track has not
    // lost one.
    bool lostPath() const { return path.handle().index != 0 && !path; }

    void DescribeFields(FieldWriter& out) const override;

private:
    // Catches path changes: a version step on the same track means an edit; a different track
    // (a dispenser handing over its own) is simply adopted.
    void Observe();
    Handle seenPath_;
    uint64_t seenVersion_ = 0;
};

}  // namespace pw

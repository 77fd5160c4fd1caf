/*
 * Each Update first reconciles with the track, then advances the distance, then poses the object.
 * The order matters: Observe measures from where the object still stands, which Place overwrites.
 */
#include "engine/path/path_follower.h"

#include "engine/core/field_writer.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace pw {

void PathFollower::Start() {
    if (PathComponent* p = path.get()) {
        seenPath_ = p->handle();
        seenVersion_ = p->version();
    }
}

void PathFollower::Observe() {
    PathComponent& p = *path;
    // The handle is compared before the version because the counts of two tracks are unrelated.
    // Without this branch a swapped track could pass for an edited one, and the distance would be
    // projected anew.
    if (p.handle() != seenPath_) {
        seenPath_ = p.handle();
        seenVersion_ = p.version();
        return;
    }
    if (p.version() != seenVersion_) {
        seenVersion_ = p.version();
        distanceTravelled = p.ClosestDistance(transform().position());
    }
}

void PathFollower::Update() {
    if (!path) return;
    Observe();
    distanceTravelled += speed * Time::deltaTime();
    Place();
}

void PathFollower::Place() {
    PathComponent* p = path.get();
    if (!p) return;
    Vec3 point;
    Quat rotation;
    p->PoseAtDistance(distanceTravelled, endOfPath, point, rotation);
    transform().SetPositionAndRotation(point, rotation);
}

void PathFollower::DescribeFields(FieldWriter& out) const {
    out.Field("path", path);
    out.Field("endOfPath", endOfPath);
    out.Field("speed", speed);
    out.Field("distanceTravelled", distanceTravelled);
}

}  // namespace pw

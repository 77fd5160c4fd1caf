/*
 * Puts a path into the world. Lookups run in the path's own space and leave through the
 * component's transform; a world point enters through its inverse. Replacing the path calls the
 * listeners, each stored with its owner's handle so that dead owners are skipped.
 */
#include "engine/path/path_component.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/core/transform.h"

namespace pw {

void PathComponent::SetPath(BezierPath path) {
    path_ = std::move(path);
    // Path and version both change before any listener runs, so a listener already sees the new
    // path.
    ++version_;
    // Listeners may add or remove listeners, or destroy things: call a snapshot, skipping owners
    // that have died in the meantime.
    std::erase_if(listeners_, [](const Listener& l) { return !ObjectTable::Resolve(l.owner); });
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
        if (ObjectTable::Resolve(l.owner)) l.action();
}

Vec3 PathComponent::PointAtDistance(float distance, EndOfPath rule) const {
    return transform().TransformPoint(path_.PointAtDistance(distance, rule));
}

Quat PathComponent::RotationAtDistance(float distance, EndOfPath rule) const {
    Vec3 point;
    Quat rotation;
    PoseAtDistance(distance, rule, point, rotation);
    return rotation;
}

void PathComponent::PoseAtDistance(float distance, EndOfPath rule, Vec3& point, Quat& rotation) const {
    const PathSample s = path_.SampleAtDistance(distance, rule);
    const Transform& t = transform();
    const Mat4 toWorld = t.localToWorld();
    point = Vec3(toWorld * Vec4(s.point, 1.0f));
    // With w = 0 the translation drops out of the direction; RotationAlong normalizes it, so its
    // length may change here.
    const Vec3 tangent = Vec3(toWorld * Vec4(s.tangent, 0.0f));
    rotation = BezierPath::RotationAlong(tangent, t.rotation() * Vec3(0, 1, 0));
}

// Nearness is judged in path space and the result is a path-space distance, whatever scale the
// transform applies.
float PathComponent::ClosestDistance(const Vec3& worldPoint) const {
    return path_.ClosestDistance(transform().InverseTransformPoint(worldPoint));
}

void PathComponent::AddChangeListener(const Component& owner, std::function<void()> action) {
    listeners_.push_back(Listener{owner.handle(), std::move(action)});
}

void PathComponent::RemoveChangeListeners(const Component& owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner.handle(); });
}

void PathComponent::DescribeFields(FieldWriter& out) const {
    out.Field("length", path_.length());
}

}  // namespace pw

// A track: a Bezier path held in the local space of its scene object. Lookups answer in world
// space through the object's transform (so a track moves, turns and scales with its object);
// distances are measured along the local path, the world's own units for an unscaled track.
//
// Changing the path bumps version() and tells the change listeners at once. Followers compare
// versions; other components register a listener tied to themselves, dropped when they die.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/path/bezier_path.h"

namespace pw {

class PathComponent final : public Component {
public:
    PathComponent() = default;
    explicit PathComponent(BezierPath path) : path_(std::move(path)) {}
    // Instantiate copies the path; listeners belong to the original's audience and stay there.
    PathComponent(const PathComponent& other) : Component(other), path_(other.path_), version_(other.version_) {}

    const BezierPath& path() const { return path_; }
    void SetPath(BezierPath path);
    uint64_t version() const { return version_; }

    float length() const { return path_.length(); }
    Vec3 PointAtDistance(float distance, EndOfPath rule) const;
    // Forward along the direction of travel, up as close to the object's up as it allows.
    Quat RotationAtDistance(float distance, EndOfPath rule) const;
    void PoseAtDistance(float distance, EndOfPath rule, Vec3& point, Quat& rotation) const;
    // Measured between local points: the world's distance for a uniformly scaled track.
    float ClosestDistance(const Vec3& worldPoint) const;

    // `action` runs after every change while `owner` lives.
    void AddChangeListener(const Component& owner, std::function<void()> action);
    void RemoveChangeListeners(const Component& owner);

    void DescribeFields(FieldWriter& out) const override;

private:
    struct Listener {
        Handle owner;
        std::function<void()> action;
    };
    BezierPath path_;
    uint64_t version_ = 0;
    std::vector<Listener> listeners_;
};

}  // namespace pw

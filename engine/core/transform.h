// Position, rotation and scale of a scene object, and its place in the hierarchy (parent and
// ordered children). World values are derived from the chain of parents on each read.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pw {

class Transform final : public Component {
public:
    Transform() = default;

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(EulerToQuat(deg)); }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    // A transform's world pose inverted, the way SetPosition and SetRotation of its children use
    // it. The physics write-back sets the world poses of many children of one parent in a step,
    // and inverts the parent once for them all.
    struct Inverse {
        Mat4 worldToLocal;
        Quat rotation;
    };
    Inverse inverse() const { return {worldToLocal(), glm::inverse(rotation())}; }
    // SetPositionAndRotation, given the inverse() of this transform's parent as it stands.
    void SetPositionAndRotation(const Vec3& p, const Quat& r, const Inverse& parent);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(EulerToQuat(deg)); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    void Rotate(const Vec3& eulerDegrees);  // about the object's own axes

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Moves this transform under `parent` (nullptr: the scene root), as its last child. With
    // worldPositionStays the world pose is kept; otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;  // throws std::out_of_range on a bad index
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    Transform& root();

    // Bumped on every change of this transform's pose or of an ancestor's (physics and the
    // renderer use it to tell a moved transform).
    uint64_t version() const;

    void DescribeFields(FieldWriter& out) const override;

private:
    friend class GameObject;
    friend class Runtime;
    void Touch() { ++localVersion_; }

    Vec3 localPosition_{0.0f};
    Quat localRotation_ = QuatIdentity();
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;          // owned relation; kept consistent by the runtime
    std::vector<Transform*> children_;
    uint64_t localVersion_ = 0;
};

}  // namespace pw

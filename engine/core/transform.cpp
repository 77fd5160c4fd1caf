/*
 * Keeps a transform's local pose and parent links, and derives world values by walking up the
 * parents on each read, with no cached matrix. World setters convert their argument into the
 * parent's space and end in the local setters, which store the value and stamp a version from a
 * counter shared by all transforms. SetParent edits both sides of the parent-child link, then has
 * the runtime, if one exists, refresh the active state.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace pw {

namespace {
uint64_t g_poseCounter = 0;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    localVersion_ = ++g_poseCounter;
}
void Transform::SetLocalRotation(const Quat& r) {
    // Normalizing stops rounding errors from building up over repeated Rotate calls; mat4_cast
    // expects a unit quaternion.
    localRotation_ = glm::normalize(r);
    localVersion_ = ++g_poseCounter;
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    localVersion_ = ++g_poseCounter;
}

// The shared counter makes the maximum work: if a child was stamped 7 and its parent moves later,
// the parent gets at least 8, so the child's version rises too. With separate counters the
// parent's smaller number could stay hidden.
uint64_t Transform::version() const {
    uint64_t v = localVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

Mat4 Transform::localToWorld() const {
    // Applied right to left: scale, then rotate, then translate.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies per axis and ignores rotation, so a turned child of an unevenly scaled parent gets
// only an approximation.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r, const Inverse& parent) {
    // The same arithmetic as SetPosition and SetRotation under a parent, so the same result.
    SetLocalPosition(Vec3(parent.worldToLocal * Vec4(p, 1.0f)));
    // The rotation in Inverse is already inverted, so it is multiplied directly.
    SetLocalRotation(parent.rotation * r);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

void Transform::Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " of " +
                                std::to_string(childCount()) + " children of '" + gameObject().name() + "'");
    return *children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless. IsChildOf accepts the object itself,
    // so self-parenting is refused here too.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + gameObject().name() + "' cannot be moved under its own descendant '" +
                   parent->gameObject().name() + "'");
        return;
    }
    if (parent && parent->gameObject().isTemplate() != gameObject().isTemplate()) {
        Log::Error("SetParent: '" + gameObject().name() + "' and '" + parent->gameObject().name() +
                   "' are not both templates or both scene objects");
        return;
    }
    // World values depend on the parent chain, so they must be read before parent_ changes.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: world 6 under parent 2 gives local 3. A zero parent
        // axis takes the world value undivided.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    // Needed even when the local pose is kept, since a new parent changes the world pose.
    localVersion_ = ++g_poseCounter;
    if (Runtime::Exists())
        Runtime::Current().RefreshActive(gameObject(), parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

void Transform::DescribeFields(FieldWriter& out) const {
    out.Field("localPosition", localPosition_);
    out.Field("localEulerAngles", localRotation_);
    out.Field("localScale", localScale_);
}

}  // namespace pw

// The physics world: an engine module that owns the Bullet world of the running scene, keeps it in
// step with the scene's rigid bodies and colliders, and delivers trigger-enter events.
//
// One PhysicsStep (frame step 4, after the components' FixedUpdate):
//   1. structural changes since the last step are built (bodies and colliders enabled, disabled,
//      edited, attached to another rigid body), in creation order;
//   2. the scene is read: a changed layer re-adds the body (so pairs already touching are
//      re-filtered); a moved transform teleports a dynamic body, drives a kinematic body or a
//      trigger, or moves a static collider. A dynamic body moved only because an ancestor moved is
//      teleported along, unless a kinematic body up its hierarchy carries it through contacts;
//   3. one Bullet step of dt;
//   4. dynamic bodies that were awake write their pose to their transforms (each parent inverted
//      once for the bodies under it);
//   5. overlaps involving a trigger are read from the contact manifolds, sorted, compared with the
//      previous step's, and the new ones delivered as OnTriggerEnter, in creation order; then the
//      same for touching solid colliders whose object (or rigid body's object) has a component
//      that hears collisions, delivered as OnCollisionEnter (a solid pair neither of whose bodies
//      is heard is passed over on a bit in the Bullet objects, detail::kBodyHearsCollisions). All
//      events of the step are taken before any is delivered.
// Removal is immediate (OnDisable / OnDestroy): a body that leaves the world loses its overlaps
// and contacts, so touching again later is a new enter.
// A scene load drops the whole Bullet world; objects that survive the load join the fresh one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime_module.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_settings.h"

namespace pw {

class Collider;
class Rigidbody;
namespace detail {
struct Body;
class BulletWorld;
class TriggerTracker;
struct TriggerEnter;
}  // namespace detail

class PhysicsWorld final : public RuntimeModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Settings. Gravity and the layer matrix apply at once; sleep thresholds to bodies built from
    // then on; the broadphase bounds and solver passes from the next Bullet world (scene load).
    const PhysicsSettings& settings() const { return settings_; }
    void set_settings(const PhysicsSettings& s);
    Vec3 gravity() const { return settings_.gravity; }
    void set_gravity(const Vec3& g);
    // Trigger-enter and collision-enter events both.
    void set_reportTriggers(bool on) { settings_.reportTriggers = on; }
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Diagnostics: Bullet objects in the world, trigger overlaps, pairs of bodies in contact.
    int bodyCount() const;
    int overlapCount() const;
    int contactPairCount() const;

    // RuntimeModule.
    void PhysicsStep(float dt) override;
    void SceneUnloading() override;
    void SceneLoading() override;

    // Called by the components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkDirty(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void MarkDirty(Rigidbody& rb);

private:
    detail::BulletWorld& World();
    void DropWorld();
    void SaveMotion(Rigidbody& rb);
    void Flush();
    void Reattach(Collider& c);
    void DetachCollider(Collider& c);
    void BuildColliderBody(Collider& c);
    void BuildRigidbodyBody(Rigidbody& rb);
    void BuildKinematicParts(Rigidbody& rb, const std::vector<Collider*>& colliders);
    void AddBody(std::unique_ptr<detail::Body> body);
    void DestroyBody(detail::Body* body);
    void Readd(detail::Body& body);
    void ReadScene();
    void WriteBack();
    void RememberPose(detail::Body& body);
    bool RidesKinematicBody(const Transform& t) const;
    enum class EnterKind { Trigger, Collision };
    void NoteListeners(detail::Body& body) const;
    void CollectOverlaps();
    void Deliver(const std::vector<detail::TriggerEnter>& events, EnterKind kind);

    PhysicsSettings settings_;
    LayerMatrix layers_;
    std::unique_ptr<detail::BulletWorld> bullet_;
    std::unique_ptr<detail::TriggerTracker> tracker_;   // trigger overlaps
    std::unique_ptr<detail::TriggerTracker> contacts_;  // solid contacts somebody listens to
    std::vector<std::unique_ptr<detail::Body>> bodies_;  // in the order they joined
    std::vector<Collider*> colliders_;                    // registered (enabled) colliders
    std::vector<Rigidbody*> rigidbodies_;                 // registered (enabled) rigid bodies
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<Rigidbody>> dirtyRigidbodies_;
    std::vector<int> relayered_;  // layers whose matrix row changed since the last step
    uint64_t hearersSeen_ = ~uint64_t{0};  // GameObject::collisionHearersVersion() bodies were noted at
    std::vector<detail::Body*> written_;  // WriteBack's bodies of this step, kept to reuse its memory
    // Parents of written bodies, each inverted once per pose it has (kernels ride their dispenser,
    // pieces their box: a few parents for many bodies).
    struct ParentInverse {
        const Transform* parent = nullptr;
        uint64_t version = 0;
        Transform::Inverse inverse;
    };
    std::array<ParentInverse, 8> parentInverses_;
    size_t parentsNoted_ = 0, nextSlot_ = 0;
    const Transform::Inverse& InverseOf(const Transform& parent);
};

}  // namespace pw

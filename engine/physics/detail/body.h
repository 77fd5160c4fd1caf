// One Bullet body of the physics world and what it stands for. Private to engine/physics.
//
// Kinds: a rigid body's solid colliders (Dynamic: one Bullet body per Rigidbody, a compound shape
// when it has several; Kinematic: the same for one collider on its own object, otherwise one part
// per collider, each a compound of that one collider posed at the rigid body's frame); a lone solid collider (Static); a trigger collider (Trigger: no contact response, posed from its
// transform every step it moves, whether or not it rides on a rigid body).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/detail/bullet.h"

namespace pw {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace pw

namespace pw::detail {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic, Trigger };

// Bits of the Bullet object's user index. The step's bookkeeping walks every contact manifold and
// reads these from the manifold's two Bullet objects, so a pair nobody listens to is passed over
// without a look at the Body, its colliders or their objects.
enum BodyBits : int {
    kBodyHearsCollisions = 1,  // a collider of it, or its rigid body's object, hears collisions
};

struct Body {
    BodyKind kind = BodyKind::Static;
    GameObject* object = nullptr;   // whose transform poses the body, and whose layer it has
    Rigidbody* rigidbody = nullptr;  // the rigid body it moves with; null for static colliders
    std::vector<Collider*> colliders;  // by compound child index (one entry when not compound)
    bool compound = false;
    bool empty = false;      // a rigid body without colliders: simulated, collides with nothing
    bool awake = false;      // active at the start of the step (its pose must be written back)
    int layer = 0;
    uint64_t version = 0;    // transform version last seen or written
    Vec3 scale{1.0f};        // object scale the shapes were built for
    // Local pose and parent as last written or seen: when they still match but the version
    // moved, an ancestor moved the body (it is carried).
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    const void* parent = nullptr;
    btTransform offset = btTransform::getIdentity();  // body frame within the object's frame
    btTransform offsetInverse = btTransform::getIdentity();
    int index = -1;          // position in the world's body list

    // Storage that must live as long as the Bullet body.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the last is the body's shape
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    std::vector<std::vector<btScalar>> vertexData;
    std::vector<std::vector<int>> indexData;
    std::unique_ptr<btRigidBody> rigid;

    bool HasRigidbody() const { return rigidbody != nullptr; }
    bool IsTrigger() const { return kind == BodyKind::Trigger; }
    Collider* ColliderAt(int childIndex) const {
        if (compound && childIndex >= 0 && childIndex < static_cast<int>(colliders.size()))
            return colliders[childIndex];
        return colliders.empty() ? nullptr : colliders.front();
    }
    static Body* Of(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }
};

}  // namespace pw::detail

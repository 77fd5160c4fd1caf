// See physics.h.
#include "engine/physics/physics.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace pw {

namespace {
// Looked up again on each call instead of being kept in a static, so the shorthands follow
// whichever runtime is current and hold no stale pointer.
PhysicsWorld& World() { return Runtime::Current().Module<PhysicsWorld>(); }
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
Vec3 Physics::gravity() { return World().gravity(); }
void Physics::set_gravity(const Vec3& g) { World().set_gravity(g); }

}  // namespace pw

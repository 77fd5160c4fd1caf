/*
 * Runs a big corn's life as one coroutine: OnEnable builds the waits and starts BurstActions,
 * which waits, calls BigCorn to set the pieces loose, waits again and destroys the object. BigCorn
 * skips list entries whose piece is gone. BigCornController stands apart and acts on a kernel's
 * heat budget instead.
 */
#include "game/production/big_corn_controller1.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/random.h"
#include "game/production/corn.h"

namespace pw {

namespace {

constexpr float kPushUp = 0.05f;
constexpr float kPushSideways = 0.001f;

// Disabled at once and removed at the end of the frame, so it takes no step meanwhile.
template <class T>
void Remove(GameObject& piece) {
    if (T* component = piece.GetComponent<T>()) {
        component->set_enabled(false);
        Destroy(*component);
    }
}

}  // namespace

void BigCornController1::OnEnable() {
    burstWait = WaitForSeconds(burstDelay);
    removeWait = WaitForSeconds(removeDelay);
    StartRoutine(BurstActions());
}

Routine BigCornController1::BurstActions() {
    co_await burstWait;
    BigCorn();
    co_await removeWait;
    Destroy(gameObject());
}

void BigCornController1::BigCorn() {
    if (MeshRenderer* own = mesh.get()) own->visible = false;
    Random& random = Random::Engine();
    for (const Ref<GameObject>& entry : Corn) {
        GameObject* piece = entry.get();
        if (!piece) continue;
        Remove<PathFollower>(*piece);
        // The member list Corn hides the class of the same name here, hence the full
        // qualification.
        Remove<::pw::Corn>(*piece);
        // Takes the piece out of the big corn's hierarchy before BurstActions destroys that
        // object.
        piece->transform().SetParent(nullptr, true);
        Rigidbody* body = piece->GetComponent<Rigidbody>();
        // A kinematic body ignores forces, so this has to come before the push below.
        if (body) body->set_isKinematic(false);
        piece->SetActive(true);
        const float x = random.Range(-kPushSideways, kPushSideways);
        const float z = random.Range(-kPushSideways, kPushSideways);
        if (body) body->AddForce(Vec3(x, kPushUp, z));
    }
}

void BigCornController::bigcorn() {
    // Zero alone does not pop: Corn::Update tests for less than zero, so one more heating beat
    // must follow; at a RotSpeed of 2 it takes the budget to -1.
    if (::pw::Corn* kernel = gameObject().GetComponent<::pw::Corn>()) kernel->popcornTimer = 0.0f;
}

void BigCornController1::DescribeFields(FieldWriter& out) const {
    out.Field("mesh", mesh);
    out.Field("Corn", Corn);
    out.Field("burstDelay", burstDelay);
    out.Field("removeDelay", removeDelay);
}

}  // namespace pw

// Reactions of the popped-corn routing triggers.
#include "game/production/popcorn_triggers.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/scene_ids.h"

namespace pw {

namespace {
const char* const kOnPlate = scene::tag::kPopcorn;
const char* const kForBox = scene::tag::kPopcornx;

void DropFromPopList(Transform& t) {
    if (GManager* gm = GManager::instance.get()) gm->RemoveCorn(t, true);
}
}  // namespace

void EdgeController::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.CompareTag(kOnPlate)) return;  // a piece already retagged was already dropped
    // The tag doubles as the piece's state: once changed, a second edge contact fails the check
    // above, so the piece leaves the pop list through here only once.
    body.set_tag(kForBox);
    DropFromPopList(body.transform());
}

void SlideTriggerScript::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (body.CompareTag(kOnPlate)) body.set_tag(kForBox);
}

void BoxCollider::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    // Only pieces still tagged kOnPlate are adopted; one already marked for the box passes without
    // a new parent. The true argument keeps its world pose.
    if (body.CompareTag(kOnPlate)) body.transform().SetParent(&transform(), true);
}

void BoxDestroy::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (body.CompareTag(kForBox)) Destroy(body);
}

void DestroyerController::Start() {
    // The flag is read once, here, so changing it later neither starts nor stops the sweep. The
    // first sweep comes one interval after the start.
    if (sweepBelow) InvokeRepeating([this] { SweepBelow(); }, kSweepSeconds, kSweepSeconds);
}

void DestroyerController::OnTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    // There is no tag check, so any body that enters is removed, whatever its state.
    DropFromPopList(body.transform());
    Destroy(body);
}

void DestroyerController::DescribeFields(FieldWriter& out) const { out.Field("sweepBelow", sweepBelow); }

void DestroyerController::SweepBelow() {
    const float floor = transform().position().y;
    for (Rigidbody* body : Runtime::Current().FindObjectsOfType<Rigidbody>()) {
        // The comparison is strict about height: with the destroyer at y = -5, a free body at -5
        // stays and one at -5.1 goes.
        if (body->isKinematic() || body->transform().position().y >= floor) continue;
        DropFromPopList(body->transform());
        Destroy(body->gameObject());
    }
}

}  // namespace pw

// Heating, pop check and pop of a kernel.
#include "game/production/corn.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/path/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/economy/money_manager.h"
#include "game/economy/pop_income.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/production/rod.h"
#include "game/production/track_release.h"

namespace pw {

void Corn::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(scene::tag::kPlane)) return;
    // Every entry starts a chain of its own: a kernel that touched two plate volumes heats twice
    // as fast.
    isstart = true;
    StartRoutine(TimerControl());
}

Routine Corn::TimerControl() {
    co_await wait;
    if (!isstart) co_return;
    // The rod's speed as it stands at this beat (its turn factor Speedup does not heat).
    if (Rod* rod = Rod::instance.get()) popcornTimer += rod->RotSpeed * -0.5f;
    StartRoutine(TimerControl());
}

void Corn::Update() {
    // A gate copy is not its dispenser's child, so a merge that removes the dispenser leaves it on
    // a track that is gone. It falls from where it is, as at the track's end: onto the plate, or
    // past it to the floor that takes lost corn, instead of hanging in the air for good.
    // Only a kernel that has not reached the plate yet can be on a track, so the look-up is spared
    // the many on the plate.
    if (!isstart) {
        if (const PathFollower* follower = gameObject().GetComponent<PathFollower>(); follower && follower->lostPath())
            ReleaseFromTrack(gameObject());
    }
    // Strictly below zero: a budget that lands on 0 pops one beat later.
    if (popcornTimer < 0.0f) {
        popcornTimer = 0.0f;
        PopCornCor();
    }
}

void Corn::PopCornCor() {
    if (popcornTimer > 0.0f || popbool) return;
    popbool = true;
    GameObject& self = gameObject();
    self.set_layer(scene::layer::kPopped);
    const Vec3 position = transform().position();
    if (onPopped) onPopped->Raise(position);

    if (GManager* gm = GManager::instance.get()) {
        gm->AddPop(transform());
        if (MoneyManager* money = MoneyManager::instance.get()) {
            const float income = gm->incomeData ? gm->incomeData->value : 0.0f;
            // The rewarded boosts and the third day's reward raise what pops pay while they last.
            money->Pay(0, position, PopIncomeMultiplier() * (payMultiplier * income));
        } else {
            Log::Error("Corn '" + self.name() + "' popped with no money manager in the scene: nothing paid");
        }
    } else {
        Log::Error("Corn '" + self.name() + "' popped with no game manager in the scene: not counted, nothing paid");
    }

    if (GameObject* kernel = popCorn1.get()) kernel->SetActive(false);
    if (GameObject* popped = popCorn2.get()) popped->SetActive(true);

    Random& random = Random::Engine();
    const float x = random.Range(-0.02f, 0.02f);
    const float z = random.Range(-0.02f, 0.02f);
    if (Rigidbody* body = rb.get()) body->AddForce(Vec3(x, 0.05f, z), ForceMode::Force);

    if (GameObject* t = trail.get()) {
        t->SetActive(true);
        Destroy(*t, 2.0f);
    }
    if (Corn* script = cornScript.get()) Destroy(*script, 2.15f);
}

void Corn::DescribeFields(FieldWriter& out) const {
    out.Field("popCorn1", popCorn1);
    out.Field("popCorn2", popCorn2);
    out.Field("popbool", popbool);
    out.Field("isstart", isstart);
    out.Field("rb", rb);
    out.Field("cornScript", cornScript);
    out.Field("popcornTimer", popcornTimer);
    out.Field("onPopped", onPopped);
    out.Field("trail", trail);
    out.Field("wait", wait);
    out.Field("payMultiplier", payMultiplier);
}

}  // namespace pw

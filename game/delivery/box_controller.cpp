#include "game/delivery/box_controller.h"

#include "engine/core/field_writer.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/ui/blend_shapes.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/economy/money_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/sound_manager.h"

namespace pw {

void BoxController::OnTriggerEnter(Collider& other) {
    GameObject& piece = other.gameObject();
    if (isFull_ || !piece.CompareTag(scene::tag::kPopcornx)) return;
    // A piece already in the box that bounces out of the volume and back is not a new piece: it
    // would count twice and restart the settle time after the pour, paying a box that is gone.
    if (piece.transform().parent() == &transform()) return;
    popCorn += kFillPerPiece;
    if (PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get()) swiper->AddCorn();
    piece.transform().SetParent(&transform(), true);
    // The payout waits for the pour to end: after the sweep, each piece starts the settle time again.
    if (!plateSwept_) return;
    StopAllRoutines();
    StartRoutine(Timer());
}

void BoxController::PlateSwept() {
    if (isFull_) return;
    plateSwept_ = true;
    StopAllRoutines();
    StartRoutine(Timer());
}

Routine BoxController::Timer() {
    co_await wait69;
    isFull_ = true;
    plateSwept_ = false;
    if (GameObject* stars = starParticle.get()) stars->SetActive(true);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayPackage();
    MoneyManager* money = MoneyManager::instance.get();
    if (money && incomeData) {
        money->Pay(kPayoutLabel, Vec3(0.0f), incomeData->value * kPayoutFactor);
    } else {
        Log::Error(money ? "BoxController: no incomeData; the box pays nothing"
                         : "BoxController: no money manager; the box pays nothing");
    }
    if (PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get()) swiper->OutActions();
    co_await wait31;
    if (GameObject* stars = starParticle.get()) stars->SetActive(false);
    isFull_ = false;
    popCorn = 0.0f;
    if (PopcornSwiperManager* later = PopcornSwiperManager::instance.get()) later->CamMoveDown();
}

void BoxController::Popcornblendshape() {
    if (BlendShapes* shapes = gameObject().GetComponentInChildren<BlendShapes>()) shapes->SetBlendShapeWeight(0, popCorn);
}

void BoxController::DescribeFields(FieldWriter& out) const {
    out.Field("popCorn", popCorn);
    out.Field("starParticle", starParticle);
    out.Field("incomeData", incomeData);
    out.Field("isFull", isFull_);
    out.Field("plateSwept", plateSwept_);
    out.Field("wait31", wait31);
    out.Field("wait69", wait69);
}

}  // namespace pw

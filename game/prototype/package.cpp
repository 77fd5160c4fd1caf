#include "game/prototype/package.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/blend_shapes.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/sound_manager.h"
#include "game/prototype/swiper_doteweet.h"

namespace pw {

void Package::Moveing() {
    const Ref<Package> self(this);
    sequence = NewSequence();
    // The callback holds a Ref instead of a bare this, because the package may be destroyed during
    // the move.
    sequence.Append(MoveTo(transform(), kInPlace, kMoveSeconds)).OnComplete([self] {
        if (Package* p = self.get()) p->StartRoutine(p->Deliver());
    });
}

Routine Package::Deliver() {
    co_await fillWait;
    if (GameObject* star = starParticle.get()) star->SetActive(true);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayPackage();
    if (const GameObject* effect = incomeEffect.get()) Instantiate(*effect, Vec3(0.0f), QuatIdentity());
    co_await showWait;
    // This only starts the move and returns, so the next wait overlaps it: the star goes off 2 s
    // into the 4 s exit.
    fullPackage();
    co_await showWait;
    if (GameObject* star = starParticle.get()) star->SetActive(false);
}

void Package::fullPackage() {
    const Ref<Package> self(this);
    sequence = NewSequence();
    sequence.Append(MoveTo(transform(), kOut, kMoveSeconds)).OnComplete([self] {
        if (Package* p = self.get()) p->Reset();
    });
}

void Package::Reset() {
    // The package is emptied where it left the screen: what it carried is delivered, not spilt.
    for (Transform* rider : transform().children())
        if (rider->gameObject().CompareTag(scene::tag::kPopcorn)) Destroy(rider->gameObject());
    transform().SetPosition(kStart);
    if (BlendShapes* shape = gameObject().GetComponentInChildren<BlendShapes>()) shape->SetBlendShapeWeight(0, 0.0f);
    if (SwiperDoteweet* s = swiper.get()) s->isSwiping = false;
}

void Package::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(scene::tag::kPopcorn)) return;
    other.transform().SetParent(&transform(), true);
    // A child keeps its own physics: a falling body would stay behind in the world while its
    // package moves, and spill on the way out. Held still in the package, it moves with it.
    if (Rigidbody* body = other.gameObject().GetComponent<Rigidbody>()) body->set_isKinematic(true);
}

void Package::DescribeFields(FieldWriter& out) const {
    out.Field("starParticle", starParticle);
    out.Field("incomeEffect", incomeEffect);
    out.Field("swiper", swiper);
    out.Field("sequence", sequence);
    out.Field("fillWait", fillWait);
    out.Field("showWait", showWait);
}

}  // namespace pw

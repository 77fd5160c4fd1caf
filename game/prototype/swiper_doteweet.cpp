/*
 * One request sets off several overlapping movements: a tween sequence for the plate, a routine
 * for the borders, and calls that set the slide, camera and package going. Start must have run
 * first, because the request uses the references it looks up and skips those that are empty.
 * isSwiping is raised here but not lowered here; requests that come meanwhile are dropped, not
 * queued.
 */
#include "game/prototype/swiper_doteweet.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "game/foundation/g_manager.h"
#include "game/prototype/prototype_names.h"

namespace pw {

namespace {

// A missing object and an object without the component end alike: one logged error and an empty
// Ref, which the users test.
template <class T>
Ref<T> FindOn(const char* objectName) {
    GameObject* object = Runtime::Current().Find(objectName);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) Log::Error(std::string("SwiperDoteweet: no '") + objectName + "' with its mover in the scene");
    return Ref<T>(component);
}

// true shuts the borders, false opens them.
void SetBorders(bool state) {
    if (GManager* manager = GManager::instance.get()) manager->SetBorders(state);
}

}  // namespace

void SwiperDoteweet::Start() {
    ReferansKod1 = FindOn<ThingDoteweet>(prototype::name::kSlide);
    ReferansKod2 = FindOn<CamDotweet>(prototype::name::kMainCamera);
    ReferansKod3 = FindOn<Package>(prototype::name::kPackage);
}

void SwiperDoteweet::OnSwiperNeeded() {
    if (isSwiping) return;
    // Set before anything starts, so a request raised from inside the calls below is turned away
    // too.
    isSwiping = true;
    SweeperMove();
    if (ThingDoteweet* slide = ReferansKod1.get()) slide->SwiperMoveUP();
    if (CamDotweet* camera = ReferansKod2.get()) camera->CamMoveUp();
    if (Package* package = ReferansKod3.get()) package->Moveing();
}

void SwiperDoteweet::SweeperMove() {
    StartRoutine(OpenBorders());
    const Transform* p1 = pivot1.get();
    const Transform* p2 = pivot2.get();
    const Transform* p3 = pivot3.get();
    if (!p1 || !p2 || !p3) {
        Log::Error("SwiperDoteweet '" + gameObject().name() + "': a pivot is missing; the sweeper stays");
        return;
    }
    sequence = NewSequence();
    // The legs run one after another, 2.5 + 2.5 + 5 s, so the borders shut about 10 s after the
    // request.
    sequence.Append(MoveTo(transform(), p1->position(), kToPivot1))
        .Append(MoveTo(transform(), p2->position(), kToPivot2))
        .Append(MoveTo(transform(), p3->position(), kToPivot3))
        .OnComplete([] { SetBorders(true); });
}

Routine SwiperDoteweet::OpenBorders() {
    co_await bordersWait;
    SetBorders(false);
}

void SwiperDoteweet::DescribeFields(FieldWriter& out) const {
    out.Field("pivot1", pivot1);
    out.Field("pivot2", pivot2);
    out.Field("pivot3", pivot3);
    out.Field("ReferansKod1", ReferansKod1);
    out.Field("ReferansKod2", ReferansKod2);
    out.Field("ReferansKod3", ReferansKod3);
    out.Field("sequence", sequence);
    out.Field("isSwiping", isSwiping);
    out.Field("bordersWait", bordersWait);
}

}  // namespace pw

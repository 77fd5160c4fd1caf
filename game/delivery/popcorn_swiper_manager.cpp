/*
 * Runs a swipe as several routines and tweens started together, none waiting for another, so their
 * moments line up only through the delay constants. OnSwiperNeeded marks the cycle and starts
 * them, and PlateSwept later hands control to the box. The box calls back through AddCorn for a
 * new piece, OutActions when full and CamMoveDown when its full time ends. BoxMoveOut finally
 * clears isSlide, which lets the next cycle begin.
 */
#include "game/delivery/popcorn_swiper_manager.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/mesh_renderer.h"
#include "game/ads/interstial_manager.h"
#include "game/ads/interstial_placements.h"
#include "game/delivery/box_controller.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/sound_manager.h"
#include "game/production/rod.h"

namespace pw {

void PopcornSwiperManager::Start() {
    if (levelData) {
        if (SaveController* save = SaveController::instance.get()) {
            save->LoadData(*levelData);
        } else {
            Log::Error("PopcornSwiperManager: no save controller; the level's count starts from its editor value");
        }
        // Copied after the load so that a restored count is used. AddCorn then counts on this copy
        // and does not write to levelData itself.
        collectedCorn = levelData->collectedCorn;
    } else {
        Log::Error("PopcornSwiperManager: no levelData; the count starts at 0");
    }
    // The slides come with the level template, placed after the scene was wired.
    Slides = Runtime::Current().FindWithTag(scene::tag::kSlide);
    if (!Slides) Log::Error("PopcornSwiperManager: no object tagged \"Slide\"; the corn has nothing to slide on");
    ShowSlides(false);
}

void PopcornSwiperManager::ShowSlides(bool shown) {
    // Lowered, the slides lie below the view of a 9:16 phone but not of a taller one, whose view,
    // framed by its width, reaches further down: between two swipes they are not drawn at all.
    if (GameObject* slides = Slides.get())
        for (MeshRenderer* model : slides->GetComponentsInChildren<MeshRenderer>()) model->visible = shown;
}

void PopcornSwiperManager::OnSwiperNeeded() {
    // Raised on every pop while the plate stays full: one cycle at a time.
    if (isSlide) return;
    // Set before Swipe, so a request raised while the swipe is still starting is already refused.
    isSlide = true;
    Swipe();
    if (Rod* rod = Rod::instance.get()) {
        rod->isSwiping = true;
        // Removes the spin the rod already has; the flag above stays set until BoxMoveOut clears
        // it.
        if (Rigidbody* body = rod->rb.get()) body->set_angularVelocity(Vec3(0.0f));
    }
}

void PopcornSwiperManager::Swipe() {
    CheckInterstial();
    if (GameObject* button = swipeButton.get()) button->SetActive(false);
    StartRoutine(SwipeCornNum());
    StartRoutine(BoxMove());
}

void PopcornSwiperManager::CheckInterstial() {
    ++interstialCount_;
    if (interstialCount_ < kSwipesPerInterstial) return;
    interstialCount_ = 0;
    if (InterstialManager* pacing = InterstialManager::instance.get()) {
        pacing->WatchInterstial(InterstialPlacements::kSwipe);
    } else {
        Log::Warning("PopcornSwiperManager: no interstitial manager; the swipe's interstitial is skipped");
    }
}

Routine PopcornSwiperManager::SwipeCornNum() {
    StartRoutine(Border());
    CamMoveUp();
    StartRoutine(PlayPour());
    // Started before the waypoint check below, so the box is still told to settle, and the cycle
    // can end, when the sweeper cannot move.
    StartRoutine(PlateSwept());
    GameObject* swiper = Swiper.get();
    if (!swiper || !pos1 || !pos2 || !pos3) {
        Log::Error("PopcornSwiperManager: the sweeper or one of its waypoints is missing; the plate is not swept");
        co_return;
    }
    Transform& arm = swiper->transform();
    // The waypoints are read now: a later move of a marker does not bend a running path.
    sequence = TweenSystem::Get().CreateSequence();
    sequence.Append(MoveTo(arm, pos1->position(), kToFirstSeconds))
        .Append(MoveTo(arm, pos2->position(), kToSecondSeconds))
        .Append(MoveTo(arm, pos3->position(), kToThirdSeconds))
        .OnComplete([] {
            // The manager is looked up when the path ends and nothing is captured, so the callback
            // does not depend on this component still existing.
            if (GManager* gm = GManager::instance.get()) gm->SetBorders(true);
        });
}

Routine PopcornSwiperManager::BoxMove() {
    ShowSlides(true);
    if (GameObject* slides = Slides.get(); slides && thingspos1)
        MoveYTo(slides->transform(), thingspos1->position().y, kSlideSeconds).SetEase(SlideEase);
    if (GameObject* box = Box.get()) MoveXTo(box->transform(), kBoxInX, kBoxInSeconds).SetEase(BoxEase);
    // This co_await is what makes the function a coroutine; without it the body would have no
    // Routine to return.
    co_await NextFrame{};
}

Routine PopcornSwiperManager::Border() {
    co_await borderWait_;
    if (GManager* gm = GManager::instance.get()) gm->SetBorders(false);
}

Routine PopcornSwiperManager::PlayPour() {
    co_await pourWait_;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayPour();
}

Routine PopcornSwiperManager::PlateSwept() {
    // The delay is 2.5 + 2.5 = 5 s, the first two legs of the path. It is a plain wait, not tied
    // to the tween, so changing the path means keeping kSweptDelay in step.
    co_await sweptWait_;
    BoxController* box = Box ? Box->GetComponent<BoxController>() : nullptr;
    if (box) {
        box->PlateSwept();
    } else {
        Log::Error("PopcornSwiperManager: no box controller; nothing ends the swipe");
    }
}

void PopcornSwiperManager::AddCorn() {
    ++collectedCorn;
    // Listeners receive the running total, not the increment.
    if (onCornCollected) onCornCollected->Raise(collectedCorn);
}

// The routine belongs to this component, so the box's StopAllRoutines cannot cut the carry-out
// short.
void PopcornSwiperManager::OutActions() { StartRoutine(BoxMoveOut()); }

Routine PopcornSwiperManager::BoxMoveOut() {
    co_await outWait_;
    if (GameObject* slides = Slides.get(); slides && thingspos2)
        MoveYTo(slides->transform(), thingspos2->position().y, kSlideSeconds).SetEase(SlideEase);
    if (GameObject* box = Box.get()) MoveXTo(box->transform(), kBoxOutX, kBoxOutSeconds).SetEase(BoxEase);
    // The rod is released 2.7 s before isSlide clears, so a full plate reported in that gap does
    // not start a second cycle.
    if (Rod* rod = Rod::instance.get()) rod->isSwiping = false;
    // The 2.7 s outlast both the slides' 2 s and the box's 1.69 s. A shorter rest could hide
    // moving slides, or leave the box's tween running against the position set below.
    co_await restWait_;
    ShowSlides(false);
    isSlide = false;
    // The jump from x = 11.37 back to -8 lets the next cycle bring the box in from the same side,
    // moving from -8 to 0.01.
    if (GameObject* box = Box.get()) box->transform().SetPosition(kBoxRest);
}

// Without a camera the result is an empty sequence, so callers can store it without a check.
Sequence PopcornSwiperManager::MoveCamera(const Vec3& to) {
    Sequence move = TweenSystem::Get().CreateSequence();
    if (pw::Camera* camera = Camera.get()) {
        move.Append(MoveTo(camera->transform(), to, kCameraSeconds));
    } else {
        Log::Error("PopcornSwiperManager: no camera to move");
    }
    return move;
}

void PopcornSwiperManager::CamMoveUp() { sequence = MoveCamera(kCameraPulledBack); }

// The box calls this 1.31 s after OutActions, about 0.3 s after the slides start down, so the
// camera returns while the box is still leaving.
void PopcornSwiperManager::CamMoveDown() { sequence = MoveCamera(kCameraNormalView); }

void PopcornSwiperManager::DescribeFields(FieldWriter& out) const {
    out.Field("pos1", pos1);
    out.Field("pos2", pos2);
    out.Field("pos3", pos3);
    out.Field("thingspos1", thingspos1);
    out.Field("thingspos2", thingspos2);
    out.Field("sequence", sequence);
    out.Field("BoxEase", BoxEase);
    out.Field("SlideEase", SlideEase);
    out.Field("Swiper", Swiper);
    out.Field("swipeButton", swipeButton);
    out.Field("Box", Box);
    out.Field("Slides", Slides);
    out.Field("isSlide", isSlide);
    out.Field("Camera", Camera);
    out.Field("onCornCollected", onCornCollected);
    out.Field("collectedCorn", collectedCorn);
    out.Field("interstialCount", interstialCount_);
    out.Field("levelData", levelData);
}

}  // namespace pw

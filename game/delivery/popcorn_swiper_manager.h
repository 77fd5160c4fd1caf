// The swipe and box cycle: when the plate is full a sweeper arm crosses it along three waypoints
// while the borders let the corn pass, the slides rise to carry the corn into the box, which slides
// in under them, and the camera pulls back to show it. The box reports itself full, the slides drop,
// the box is carried off, the rod turns again and the camera returns.
//
// Timeline, t from OnSwiperNeeded, T from the box's report that it is full:
//   t = 0     interstitial counter, swipe button hidden, camera up (2 s), sweeper path
//             pos1 (2.5 s) -> pos2 (2.5 s) -> pos3 (5 s), slides up (2 s), box in (1 s), rod stopped
//   t = 2.5   borders open                      t = 3.5  pour sound
//   t = 5     sweeper past the plate's front edge: the box's settle time starts (BoxController)
//   t = 10    sweeper path complete: borders closed again
//   T + 1     slides down (2 s), box out (1.69 s), rod turns again
//   T + 3.7   the cycle is over, the box is put back at its rest position at once
// Only the box's report ends a cycle; the sweeper's path is not waited for. The box reports 1.69 s
// after the later of the sweep's pass and the pour's last piece, so every cycle ends, an empty pour too.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/camera.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/level_data.h"

namespace pw {

class PopcornSwiperManager final : public Component {
public:
    inline static Ref<PopcornSwiperManager> instance;

    // World positions of the cycle.
    static constexpr Vec3 kCameraNormalView{0.0f, 7.5f, -12.0f};
    static constexpr Vec3 kCameraPulledBack{0.0f, 6.66f, -17.5f};
    static constexpr float kBoxInX = 0.01f;    // under the slides
    static constexpr float kBoxOutX = 11.37f;  // carried off
    static constexpr Vec3 kBoxRest{-8.0f, -3.75f, -6.75f};

    // Durations and moments, in seconds.
    static constexpr float kCameraSeconds = 2.0f;
    static constexpr float kToFirstSeconds = 2.5f;
    static constexpr float kToSecondSeconds = 2.5f;
    static constexpr float kToThirdSeconds = 5.0f;
    static constexpr float kSlideSeconds = 2.0f;
    static constexpr float kBoxInSeconds = 1.0f;
    static constexpr float kBoxOutSeconds = 1.69f;
    static constexpr float kBorderDelay = 2.5f;
    static constexpr float kPourDelay = 3.5f;
    static constexpr float kSweptDelay = kToFirstSeconds + kToSecondSeconds;  // the sweeper at pos2
    static constexpr float kOutDelay = 1.0f;
    static constexpr float kRestDelay = 2.7f;
    static constexpr int kSwipesPerInterstial = 3;

    Ref<Transform> pos1, pos2, pos3;           // the sweeper's waypoints, in this order
    Ref<Transform> thingspos1, thingspos2;     // world Y only: slides raised / lowered
    Sequence sequence;                         // the latest camera move or sweeper path
    Ease BoxEase = Ease::OutQuad;
    Ease SlideEase = Ease::OutQuad;
    Ref<GameObject> Swiper;
    Ref<GameObject> swipeButton;
    Ref<GameObject> Box;
    Ref<GameObject> Slides;  // replaced in Start by the object tagged "Slide"
    bool isSlide = false;
    Ref<pw::Camera> Camera;
    IntEvent* onCornCollected = nullptr;
    std::int32_t collectedCorn = 0;
    LevelData* levelData = nullptr;

    void Awake() override { instance = this; }
    void Start() override;

    // Bound to the game manager's onSwiperNeeded: starts a cycle unless one is running.
    void OnSwiperNeeded();
    // The start of a swipe. Called directly it neither marks a cycle nor stops the rod.
    void Swipe();
    // One piece entered the box.
    void AddCorn();
    // The box is full: it is carried out.
    void OutActions();
    void CamMoveUp();
    void CamMoveDown();
    Routine BoxMoveOut();

    int interstialCount() const { return interstialCount_; }

    void DescribeFields(FieldWriter& out) const override;

private:
    void CheckInterstial();
    Routine SwipeCornNum();
    Routine Border();
    Routine BoxMove();
    Routine PlayPour();
    Routine PlateSwept();
    Sequence MoveCamera(const Vec3& to);
    void ShowSlides(bool shown);

    int interstialCount_ = 0;
    WaitForSeconds borderWait_{kBorderDelay};
    WaitForSeconds pourWait_{kPourDelay};
    WaitForSeconds sweptWait_{kSweptDelay};
    WaitForSeconds outWait_{kOutDelay};
    WaitForSeconds restWait_{kRestDelay};
};

}  // namespace pw

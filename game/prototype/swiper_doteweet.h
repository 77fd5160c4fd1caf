// The prototype's sweeper and the start of its line: a swipe request (unless one is running)
// sweeps the plate through three pivots while the borders open, raises the slide, moves the camera
// and brings the package in. The package frees the line when it is back at its start, 15 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/prototype/cam_dotweet.h"
#include "game/prototype/package.h"
#include "game/prototype/thing_doteweet.h"

namespace pw {

class SwiperDoteweet final : public Component {
public:
    static constexpr float kToPivot1 = 2.5f;
    static constexpr float kToPivot2 = 2.5f;
    static constexpr float kToPivot3 = 5.0f;

    Ref<Transform> pivot1, pivot2, pivot3;
    Ref<ThingDoteweet> ReferansKod1;  // the slide, found before the first frame
    Ref<CamDotweet> ReferansKod2;     // the camera
    Ref<Package> ReferansKod3;        // the package
    Sequence sequence;
    bool isSwiping = false;
    WaitForSeconds bordersWait{2.5f};  // from the request to the borders letting the corn pass

    void Start() override;
    // Bound to the swipe request: runs the line unless it is running.
    void OnSwiperNeeded();

    void DescribeFields(FieldWriter& out) const override;

private:
    void SweeperMove();
    Routine OpenBorders();
};

}  // namespace pw

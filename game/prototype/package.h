// The prototype's package (box): it comes in under the slide, waits for the corn, shows its star
// and pays its effect, then leaves to the right and is put back at its start on the left, which
// frees the line. Popped corn entering its trigger volume rides along as its child, held still in
// the package; what it carries is delivered (removed) when it is put back at its start.
//
//   Moveing     0 s   in to kInPlace over 4 s
//               9 s   star on, package cue, income effect at the origin
//              11 s   fullPackage: out to kOut over 4 s
//              13 s   star off
//              15 s   back at kStart, blend shape 0 at 0, the swiper free again
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace pw {

class SwiperDoteweet;

class Package final : public Component {
public:
    static constexpr float kMoveSeconds = 4.0f;
    static constexpr Vec3 kInPlace{0.0f, -2.75f, -7.15f};
    static constexpr Vec3 kOut{11.0f, -2.75f, -7.15f};
    static constexpr Vec3 kStart{-12.0f, -2.75f, -7.15f};

    Ref<GameObject> starParticle;
    Ref<GameObject> incomeEffect;  // template, created at the origin when the package is full
    Ref<SwiperDoteweet> swiper;    // freed when the package is back at its start (none for spawned copies)
    Sequence sequence;
    WaitForSeconds fillWait{5.0f};
    WaitForSeconds showWait{2.0f};

    // In to kInPlace; once there, the delivery routine.
    void Moveing();
    // Out to kOut; once there, back to kStart, empty, and the swiper is free.
    void fullPackage();

    void OnTriggerEnter(Collider& other) override;

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine Deliver();
    void Reset();
};

}  // namespace pw

// A kernel: heats once it has touched the hot plate, at a rate set by the rod, and pops when its
// heat budget runs out: swaps its kernel model for the popped one, pays, joins the game manager's
// pop list and gets a small random kick. A kernel left on a track that no longer exists falls
// from where it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/routine/routine.h"
#include "game/foundation/event_channels.h"

namespace pw {

class Corn : public Component {
public:
    Ref<GameObject> popCorn1;  // the kernel model, shown until the pop
    Ref<GameObject> popCorn2;  // the popped model, hidden until the pop
    bool popbool = false;      // popped; the pop happens at most once
    bool isstart = false;      // heating has started; never set back
    Ref<Rigidbody> rb;
    Ref<Corn> cornScript;      // this component, removed a while after the pop
    float popcornTimer = 3.0f; // remaining heat budget
    Vector3Event* onPopped = nullptr;
    Ref<GameObject> trail;
    WaitForSeconds wait{0.3f};
    float payMultiplier = 1.0f;

    void OnTriggerEnter(Collider& other) override;
    // The pop check, and the release of a kernel whose track is gone.
    void Update() override;

    void PopCornCor();
    Routine TimerControl();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

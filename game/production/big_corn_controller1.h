// A big corn dropped by the big-corn offer. From its creation it waits burstDelay seconds, then
// bursts: its own mesh hides and every piece held inside drops out as a loose body under physics
// (the pieces lose their track follower and their kernel behaviour: they are popped corn for the
// box, not kernels that pop and pay), with a small random push; removeDelay seconds later the
// big corn itself is removed.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/mesh_renderer.h"

namespace pw {

class BigCornController1 : public Component {
public:
    Ref<MeshRenderer> mesh;             // the big corn's own visible mesh
    std::vector<Ref<GameObject>> Corn;  // the pieces, each with a rigid body, Corn and PathFollower
    float burstDelay = 0.0f;   // seconds from creation to the burst (set by the template)
    float removeDelay = 0.0f;  // seconds from the burst to the removal

    // The waits are built here from the copied fields; the countdown starts.
    void OnEnable() override;

    // Bursts the big corn (its own timer also runs it).
    void BigCorn();

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine BurstActions();

    WaitForSeconds burstWait, removeWait;
};

// A big kernel's trigger: bigcorn() empties the budget of the Corn on the same object, so it pops
// at its next check. Bound in the scene; nothing in the code calls it.
class BigCornController : public Component {
public:
    void bigcorn();
};

}  // namespace pw

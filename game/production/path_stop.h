// The end of a dispenser's track: takes the kernel off the track and drops it, under physics, at
// the spawn point over the plate; a short effect marks the drop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace pw {

class PathStop : public Component {
public:
    Ref<GameObject> particle;
    Ref<Transform> spawnPoint;
    WaitForSeconds wait{0.44f};

    void OnTriggerEnter(Collider& other) override;
    Routine ParticalNum();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

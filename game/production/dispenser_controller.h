// A dispenser: stands in a slot facing the plate's axis and, at the beat of its level, sends one
// kernel and one decorative ring down its track. It shows its x-gate while the gates are open.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/path/path_component.h"
#include "engine/routine/routine.h"
#include "game/foundation/dispenser_data.h"

namespace pw {

class DispenserController : public Component {
public:
    Ref<Transform> dispenser;  // the nozzle
    int dispenserLevel = 0;
    DispenserData* dispenserData = nullptr;
    Ref<GameObject> Ring;      // the ring template
    Ref<GameObject> Insring;   // where rings are created
    Ref<GameObject> xGate;
    Ref<PathComponent> path;
    WaitForSeconds wait;       // the beat, set each time the dispenser is enabled

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    Routine SeedSpawn();
    void OnGateActivated();
    void OnGateDeactivated();

    void DescribeFields(FieldWriter& out) const override;

private:
    void SpawnKernel();
    void SpawnRing();
};

}  // namespace pw

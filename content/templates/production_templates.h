// The popcorn machine as templates: hot plate, rod, ring, dispensers of levels 0 to 3 and the
// twelve kernels, plus the placement of a machine in a level and the layer settings it needs.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/foundation/dispenser_data.h"
#include "game/foundation/upgrade_data.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/game_tuning.h"
#include "game/foundation/game_assets.h"

namespace pw::machine {

// The run-long assets and channels the machine's templates refer to.
struct ProductionAssets {
    DispenserData* dispenserData = nullptr;
    UpgradeData* legData = nullptr;    // stirrer arms
    UpgradeData* speedData = nullptr;  // stirrer speed
    Vector3Event* onPopped = nullptr;
    VoidEvent* onUpgradeMade = nullptr;
    VoidEvent* onGateActivated = nullptr;
    VoidEvent* onGateDeactivated = nullptr;
    const GameTuning* tuning = nullptr;  // the rod's speed cap and decay, the gates' factor
};

// The game's own assets and channels for the machine, by their content names.
ProductionAssets GameProductionAssets(GameAssets& game);

// Registers every machine template with the runtime. The assets must outlive it.
void RegisterProductionTemplates(Runtime& runtime, const ProductionAssets& assets);

// Popped corn is held by borders on the default layer and passes borders on the open layer, and
// passes through big corns; rings meet only their destroyers.
void ConfigureProductionLayers();

struct PlacedMachine {
    Ref<GameObject> plate, rod;
    std::vector<Ref<GameObject>> borders;     // the two walls, for the game manager
    std::vector<Ref<GameObject>> slots;       // seven empty slot markers
    std::vector<Ref<GameObject>> dispensers;  // those placed here
};

// Builds the plate, the rod and the seven slot markers under `level`: in a level template or in a
// running scene. Dispensers are the merge board's to place.
PlacedMachine BuildMachine(Transform& level, const ProductionAssets& assets);

// The machine parts of a placed level (an instantiated level template), found by name.
PlacedMachine FindMachine(Transform& level);

// BuildMachine in a running scene, plus dispensers of the given levels in the first slots.
PlacedMachine PlaceMachine(Transform& level, const ProductionAssets& assets, const std::vector<int>& dispenserLevels);



// A dispenser of `level` in `slot`'s marker.
Ref<GameObject> PlaceDispenser(const PlacedMachine& machine, int slot, int level);

}  // namespace pw::machine

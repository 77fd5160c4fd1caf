// A running machine in a bare scene: the game data, the channels, the managers the machine talks
// to and the placed machine. Shared by the machine's integration tests, its benchmark and headless
// demos, so that all of them run the same scene.
#pragma once

#include <cstdint>
#include <vector>

#include "content/templates/production_templates.h"
#include "engine/core/runtime.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/foundation/asset_database.h"
#include "game/production/foundation_stand_ins.h"

namespace pw::machine {

class MachineScenario {
public:
    // Loads the editor data of `dataDir` (the game's content data by default).
    explicit MachineScenario(const char* dataDir = nullptr);

    // Registers the templates and builds the scene in `runtime` with one dispenser of each given
    // level, in slot order. Call before the first frame.
    void Build(Runtime& runtime, const std::vector<int>& dispenserLevels);

    AssetDatabase assets;
    Vector3Event onPopped{"onPopped"};
    VoidEvent onSwiperNeeded{"onSwiperNeeded"};
    VoidEvent onMoneyChanged{"onMoneyChanged"};
    VoidEvent onUpgradeMade{"onUpgradeMade"};
    VoidEvent onGateActivated{"onGateActivated"};
    VoidEvent onGateDeactivated{"onGateDeactivated"};

    Ref<GManager> gameManager;
    Ref<MoneyManager> moneyManager;
    Ref<RewardedAdManager> rewardedAdManager;
    PlacedMachine machine;

    // Kernels alive in the scene, popped or not.
    int LiveKernels() const;
    // A hash of every kernel's position, the money and the pop list.
    uint64_t StateHash() const;
};

}  // namespace pw::machine

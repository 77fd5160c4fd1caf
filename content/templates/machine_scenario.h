// A running machine in a bare scene: the game data, the managers the machine talks to and the
// placed machine, without the rest of the game (no upgrade panel, merge board or swipe). Shared by
// the machine's integration tests, its benchmark and headless demos, so that all of them run the
// same scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/templates/production_templates.h"
#include "engine/core/runtime.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/production/rewarded_ad_manager.h"

namespace pw::machine {

class MachineScenario {
public:
    // Loads the editor data of `dataFolder` (the game's content data when empty) into the run's
    // assets, registers the machine's templates and builds the scene with one dispenser of each
    // given level, in slot order. Call once per runtime, before its first frame.
    void Build(Runtime& runtime, const std::vector<int>& dispenserLevels, const std::string& dataFolder = {});

    GameAssets* game = nullptr;
    Ref<GManager> gameManager;
    Ref<RewardedAdManager> rewardedAdManager;
    PlacedMachine machine;

    // Kernels alive in the scene, popped or not.
    int LiveKernels() const;
    // A hash of every kernel's position, the money and the pop list.
    uint64_t StateHash() const;
    // Keeps at most `popped` pieces on the plate: the oldest go, as the swipe would take them
    // (the peak-load benchmarks hold the plate full this way).
    void HoldPopListAt(size_t popped) const;
};

}  // namespace pw::machine

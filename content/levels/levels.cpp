// Level templates. Each level holds the popcorn machine (plate, rod and the seven dispenser slots),
// dressed in the level's own look with the slides under its front edge; the merge board fills the
// slots when the scene starts; its merge button runs the merge action.
#include "content/levels/levels.h"

#include <string>

#include "content/levels/level_looks.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/machine_layout.h"
#include "content/templates/merge_button.h"
#include "content/templates/production_templates.h"
#include "game/economy/merge_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_manager.h"
#include "game/production/x_dispenser_move_controller.h"

namespace pw::content {

namespace {

// The board that fills the machine's slots from the saved counts.
void AddMergeBoard(GameObject& root, const machine::PlacedMachine& placed, GameAssets& game) {
    MergeManager& board = root.AddComponent<MergeManager>();
    board.data = &game.assets.Get<DispensersData>(assets::kDispensersData);
    board.dispenserData = &game.assets.Get<UpgradeData>(assets::kDispenserUpgrade);
    board.onUpgradeMade = &game.channels.Get<VoidEvent>(channels::kUpgradeMade);
    for (int level = 0; level < MergeManager::kLevels; ++level)
        board.dispenserPrefabs.push_back(Runtime::Current().LoadTemplate(machine::DispenserPath(level)));
    for (const Ref<GameObject>& slot : placed.slots) board.spawnPositions.emplace_back(&slot->transform());

    XDispenserMoveController& mover = root.AddComponent<XDispenserMoveController>();
    mover.onUpgradeMade = board.onUpgradeMade;
    board.mergeButton = Ref<GameObject>(AddMergeButton(root.transform(), mover));
}

}  // namespace

void RegisterLevelTemplates(Runtime& runtime) {
    for (int level = 1; level <= kLevelCount; ++level) {
        runtime.RegisterTemplate(LevelManager::TemplatePath(level), [level](GameObject& root) {
            GameAssets& game = GameAssets::Get();
            const machine::PlacedMachine placed = machine::BuildMachine(root.transform(), machine::GameProductionAssets(game));
            DressLevel(root.transform(), placed, level);
            AddMergeBoard(root, placed, game);
        });
    }
}

}  // namespace pw::content

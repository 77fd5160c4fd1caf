/*
 * Fills a runtime with the data assets, templates and scene builders, then loads a scene by build
 * index. Registration only stores the builders; each one runs when its scene is loaded. Data comes
 * first because several templates are made from the loaded assets.
 */
#include "content/scenes/game_content.h"

#include <memory>

#include "content/levels/levels.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/game_scene.h"
#include "content/scenes/opening_scene.h"
#include "content/scenes/prototype_scene.h"
#include "content/templates/big_corn_template.h"
#include "content/templates/daily_reward_panel.h"
#include "content/templates/income_labels.h"
#include "content/templates/production_templates.h"
#include "content/templates/prototype_templates.h"
#include "engine/platform/content_directory.h"
#include "engine/platform/log.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_data.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::content {

std::string DefaultDataFolder() { return TuningDataDirectory().string(); }

void RegisterGameContent(Runtime& runtime, const std::string& dataFolder) {
    GameAssets& game = runtime.Module<GameAssets>();
    // Has to precede the level check and the big corn and production templates, which all read
    // from these assets.
    game.assets.LoadEditorValues(dataFolder);
    // The toolkit's settings assets sit in the same folder, under their resource paths.
    runtime.Module<OVSettingsStore>().set_resourceFolder(dataFolder);
    const LevelData& levels = game.assets.Get<LevelData>(assets::kLevelData);
    // A short list is only logged and registration goes on: 3 goals for 5 levels gives the error,
    // 6 goals pass silently.
    if (levels.cornAmount.size() < static_cast<std::size_t>(kLevelCount)) {
        Log::Error("content: LevelData has goals for " + std::to_string(levels.cornAmount.size()) + " levels, the game has " +
                   std::to_string(kLevelCount));
    }

    RegisterIncomeLabels(runtime);
    RegisterDailyRewardTemplates(runtime);
    RegisterBigCornTemplate(runtime, game);
    machine::RegisterProductionTemplates(runtime, machine::GameProductionAssets(game));
    machine::ConfigureProductionLayers();
    RegisterLevelTemplates(runtime);
    RegisterPrototypeTemplates(runtime);

    // Clips are made once per run and shared by every load of the game scene.
    auto sounds = std::make_shared<const GameSounds>(MakeGameSounds());
    runtime.RegisterScene(kOpeningScene, "Opening", [] { BuildOpeningScene(); });
    // Capturing the shared pointer by value keeps the clips alive as long as the registered
    // builder, after this function has returned.
    runtime.RegisterScene(kGameScene, "Game", [sounds] { BuildGameScene(*sounds); });
    runtime.RegisterScene(kPrototypeScene, "Prototype", [sounds] { BuildPrototypeScene(*sounds); });
}

void BootGame(Runtime& runtime, const std::string& dataFolder) { BootScene(runtime, kOpeningScene, dataFolder); }

// The order matters: the build index means nothing to the runtime until its scene is registered.
void BootScene(Runtime& runtime, int buildIndex, const std::string& dataFolder) {
    RegisterGameContent(runtime, dataFolder);
    runtime.LoadScene(buildIndex);
}

// The match is exact and case-sensitive, so "Game" gives nullopt.
std::optional<int> SceneByName(std::string_view name) {
    if (name == "game") return kOpeningScene;  // the game always starts from its opening
    if (name == "prototype") return kPrototypeScene;
    return std::nullopt;
}

}  // namespace pw::content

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

namespace {

// Every scene of the game, once: its build index, its name, the name --scene gives it on the
// command line (none for a scene reached only from another) and its builder.
struct SceneEntry {
    int buildIndex;
    const char* name;
    const char* option;
    void (*build)(const GameSounds& sounds);
};

const SceneEntry kScenes[] = {
    // The game always starts from its opening.
    {kOpeningScene, "Opening", "game", [](const GameSounds&) { BuildOpeningScene(); }},
    {kGameScene, "Game", nullptr, [](const GameSounds& sounds) { BuildGameScene(sounds); }},
    {kPrototypeScene, "Prototype", "prototype", [](const GameSounds& sounds) { BuildPrototypeScene(sounds); }},
};

}  // namespace

std::string DefaultDataFolder() { return TuningDataDirectory().string(); }

void RegisterGameContent(Runtime& runtime, const std::string& dataFolder) {
    GameAssets& game = runtime.Module<GameAssets>();
    game.assets.LoadEditorValues(dataFolder);
    // The toolkit's settings assets sit in the same folder, under their resource paths.
    runtime.Module<OVSettingsStore>().set_resourceFolder(dataFolder);
    const LevelData& levels = game.assets.Get<LevelData>(assets::kLevelData);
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
    for (const SceneEntry& scene : kScenes)
        runtime.RegisterScene(scene.buildIndex, scene.name, [sounds, build = scene.build] { build(*sounds); });
}

void BootGame(Runtime& runtime, const std::string& dataFolder) { BootScene(runtime, kOpeningScene, dataFolder); }

// The order matters: the build index means nothing to the runtime until its scene is registered.
void BootScene(Runtime& runtime, int buildIndex, const std::string& dataFolder) {
    RegisterGameContent(runtime, dataFolder);
    runtime.LoadScene(buildIndex);
}

std::optional<int> SceneByName(std::string_view name) {
    for (const SceneEntry& scene : kScenes)
        if (scene.option && name == scene.option) return scene.buildIndex;
    return std::nullopt;
}

std::string SceneOptionNames() {
    std::string names;
    for (const SceneEntry& scene : kScenes) {
        if (!scene.option) continue;
        if (!names.empty()) names += ", ";
        names += scene.option;
    }
    return names;
}

}  // namespace pw::content

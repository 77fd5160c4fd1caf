// The bare machine scene.
#include "content/templates/machine_scenario.h"

#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/scenes/game_content.h"
#include "content/templates/income_labels.h"
#include "engine/platform/player_prefs.h"
#include "game/economy/money_manager.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/upgrade_data.h"

namespace pw::machine {

// Order matters here: the assets are loaded before anything is read from them, and the templates
// are registered before LoadTemplate and PlaceMachine need them. The managers are created before
// the machine is placed.
void MachineScenario::Build(Runtime& runtime, const std::vector<int>& dispenserLevels, const std::string& dataFolder) {
    game = &runtime.Module<GameAssets>();
    game->assets.LoadEditorValues(dataFolder.empty() ? content::DefaultDataFolder() : dataFolder);
    const ProductionAssets production = GameProductionAssets(*game);
    RegisterProductionTemplates(runtime, production);
    content::RegisterIncomeLabels(runtime);
    ConfigureProductionLayers();

    GameObject& managers = GameObject::Create("Managers");
    managers.AddComponent<SaveManager>();
    managers.AddComponent<SaveController>();
    GManager& gm = managers.AddComponent<GManager>();
    gm.onSwiperNeeded = &game->channels.Get<VoidEvent>(content::channels::kSwiperNeeded);
    gm.incomeData = &game->assets.Get<UpgradeData>(content::assets::kIncome);
    MoneyManager& money = managers.AddComponent<MoneyManager>();
    money.onMoneyChanged = &game->channels.Get<VoidEvent>(content::channels::kMoneyChanged);
    // The pop label comes first and the box label second; the list carries no names, so position
    // is what tells them apart.
    money.incomeEffects = {runtime.LoadTemplate(content::kIncomePopLabel), runtime.LoadTemplate(content::kIncomeBoxLabel)};
    RewardedAdManager& ads = managers.AddComponent<RewardedAdManager>();
    ads.onGateActivated = production.onGateActivated;
    ads.onGateDeactivated = production.onGateDeactivated;
    gameManager = &gm;
    rewardedAdManager = &ads;

    GameObject& level = GameObject::Create("Level");
    machine = PlaceMachine(level.transform(), production, dispenserLevels);
}

// Walks the scene of the current runtime rather than the one passed to Build, so the scenario's
// runtime must still be current when this is called.
int MachineScenario::LiveKernels() const {
    int n = 0;
    for (GameObject* go : Runtime::Current().SceneObjects())
        if (go->CompareTag(scene::tag::kPopcorn) || go->CompareTag(scene::tag::kPopcornx)) ++n;
    return n;
}

// Meant for comparing runs bit for bit: a kernel that is off in its last bit, or the same kernels
// created in another order, changes the hash.
uint64_t MachineScenario::StateHash() const {
    // FNV-1a over the raw bytes, in scene order (creation order).
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (GameObject* go : Runtime::Current().SceneObjects()) {
        if (!go->CompareTag(scene::tag::kPopcorn) && !go->CompareTag(scene::tag::kPopcornx)) continue;
        const Vec3 p = go->transform().position();
        mix(&p, sizeof p);
    }
    const int32_t money = PlayerPrefs::Current().GetInt("Money");
    mix(&money, sizeof money);
    if (const GManager* gm = gameManager.get()) {
        for (const Ref<Transform>& t : gm->popList()) {
            // An empty reference is hashed as the origin instead of being skipped, so the list's
            // length still shows in the result.
            const Vec3 p = t ? t->position() : Vec3(0.0f);
            mix(&p, sizeof p);
        }
    }
    return h;
}

void MachineScenario::HoldPopListAt(size_t popped) const {
    GManager* gm = gameManager.get();
    if (!gm) return;
    // Each round relies on RemoveCorn to take the front entry off the list, which is what ends the
    // loop; with 5 pieces and a limit of 3 it runs twice.
    while (gm->popList().size() > popped) {
        Transform* oldest = gm->popList().front().get();
        // There is no piece to hand to RemoveCorn here, so trimming stops.
        if (!oldest) return;
        gm->RemoveCorn(*oldest, true);
        // Destroyed after it has left the list, so that the list isn't left referring to a
        // destroyed piece.
        Destroy(oldest->gameObject());
    }
}

}  // namespace pw::machine

// The bare machine scene.
#include "content/templates/machine_scenario.h"

#include <cstring>

#include "engine/platform/player_prefs.h"
#include "game/foundation/dispenser_data.h"
#include "game/foundation/upgrade_data.h"
#include "game/production/corn.h"

namespace pw::machine {

MachineScenario::MachineScenario(const char* dataDir) { assets.LoadEditorValues(dataDir ? dataDir : PW_CONTENT_DATA_DIR); }

void MachineScenario::Build(Runtime& runtime, const std::vector<int>& dispenserLevels) {
    ProductionAssets production;
    production.dispenserData = &assets.Get<DispenserData>("DispenserData");
    production.legData = &assets.Get<UpgradeData>("ArmsUpgrade");
    production.speedData = &assets.Get<UpgradeData>("SpeedUpgrade");
    production.onPopped = &onPopped;
    production.onUpgradeMade = &onUpgradeMade;
    production.onGateActivated = &onGateActivated;
    production.onGateDeactivated = &onGateDeactivated;
    RegisterProductionTemplates(runtime, production);
    ConfigureProductionLayers();

    GameObject& managers = GameObject::Create("Managers");
    GManager& gm = managers.AddComponent<GManager>();
    gm.onSwiperNeeded = &onSwiperNeeded;
    gm.incomeData = &assets.Get<UpgradeData>("IncomeUpgrade");
    MoneyManager& money = managers.AddComponent<MoneyManager>();
    money.onMoneyChanged = &onMoneyChanged;
    RewardedAdManager& ads = managers.AddComponent<RewardedAdManager>();
    ads.onGateActivated = &onGateActivated;
    ads.onGateDeactivated = &onGateDeactivated;
    gameManager = &gm;
    moneyManager = &money;
    rewardedAdManager = &ads;

    GameObject& level = GameObject::Create("Level");
    machine = PlaceMachine(level.transform(), production, dispenserLevels);
    for (const Ref<GameObject>& border : machine.borders) gm.borders.push_back(border);
}

int MachineScenario::LiveKernels() const {
    int n = 0;
    for (GameObject* go : Runtime::Current().SceneObjects())
        if (go->CompareTag("Popcorn") || go->CompareTag("Popcornx")) ++n;
    return n;
}

uint64_t MachineScenario::StateHash() const {
    // FNV-1a over the raw bytes, in scene order (creation order).
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (GameObject* go : Runtime::Current().SceneObjects()) {
        if (!go->CompareTag("Popcorn") && !go->CompareTag("Popcornx")) continue;
        const Vec3 p = go->transform().position();
        mix(&p, sizeof p);
    }
    const int32_t money = PlayerPrefs::Current().GetInt("Money");
    mix(&money, sizeof money);
    if (const GManager* gm = gameManager.get()) {
        for (const Ref<Transform>& t : gm->popList()) {
            const Vec3 p = t ? t->position() : Vec3(0.0f);
            mix(&p, sizeof p);
        }
    }
    return h;
}

}  // namespace pw::machine

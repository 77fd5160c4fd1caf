#include "content/scenes/ad_modules.h"

#include "content/templates/advert_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/ads/ov_max.h"
#include "sdk/ads/ov_mediation_manager.h"
#include "sdk/services/ad_network.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::content {

void BuildAdModules() {
    Runtime& runtime = Runtime::Current();
    OVSettingsStore& store = OVSettingsStore::Get();
    // The network survives scene loads like the modules: a reloaded first scene keeps the one
    // the surviving ad module drives instead of bringing a second network and overlay.
    if (!runtime.FindObjectOfType<services::AdNetwork>()) {
        GameObject& networkObject = GameObject::Create("AdNetwork");
        runtime.DontDestroyOnLoad(networkObject);
        auto& network = networkObject.AddComponent<services::AdNetwork>();
        if (const auto* settings = store.Load<services::AdNetworkSettings>(services::AdNetworkSettings::kResourcePath))
            network.settings = *settings;
        network.ApplySettings();
        if (runtime.Module<AdvertPresentation>().closeByButton) network.settings.closeByItself = false;
        BuildAdvertOverlay(network);
    }

    // Kept by the store for the whole run; without it advertising cannot start.
    OVMax::UseSettings(store.Load<OVMaxSettings>(OVMaxSettings::kResourcePath));

    GameObject& modules = GameObject::Create("Mediation");
    runtime.DontDestroyOnLoad(modules);
    modules.AddComponent<OVMediationManager>();
    modules.AddComponent<OVMax>();
}

}  // namespace pw::content

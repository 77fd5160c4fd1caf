#include "content/scenes/ad_modules.h"

#include "content/scenes/settings_files.h"
#include "content/templates/advert_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/ads/ov_max.h"
#include "sdk/ads/ov_mediation_manager.h"
#include "sdk/services/ad_network.h"

namespace pw::content {

void BuildAdModules() {
    Runtime& runtime = Runtime::Current();
    GameObject& networkObject = GameObject::Create("AdNetwork");
    runtime.DontDestroyOnLoad(networkObject);
    auto& network = networkObject.AddComponent<services::AdNetwork>();
    ApplySettingsFile(services::AdNetworkSettings::kResourcePath, network.settings);
    network.ApplySettings();
    if (runtime.Module<AdvertPresentation>().closeByButton) network.settings.closeByItself = false;
    BuildAdvertOverlay(network);

    static OVMaxSettings maxSettings;
    maxSettings = OVMaxSettings{};
    OVMax::UseSettings(ApplySettingsFile(OVMaxSettings::kResourcePath, maxSettings) ? &maxSettings : nullptr);

    GameObject& modules = GameObject::Create("Mediation");
    runtime.DontDestroyOnLoad(modules);
    modules.AddComponent<OVMediationManager>();
    modules.AddComponent<OVMax>();
}

}  // namespace pw::content

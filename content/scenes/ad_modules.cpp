#include "content/scenes/ad_modules.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/templates/advert_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "sdk/ads/ov_max.h"
#include "sdk/ads/ov_mediation_manager.h"
#include "sdk/services/ad_network.h"

namespace pw::content {

namespace {

// The settings file of `resourcePath` applied onto `settings`; a missing file keeps the defaults.
template <class Settings>
bool ApplySettingsFile(const std::string& resourcePath, Settings& settings) {
    std::ifstream in(std::string(PW_CONTENT_DATA_DIR) + "/" + resourcePath + ".json", std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Error("settings file " + resourcePath + " is not JSON");
        return false;
    }
    for (const std::string& key : settings.ApplyJson(json)) Log::Error("settings " + resourcePath + ": bad value of " + key);
    return true;
}

// Starts advertising at the first frame, once every module of the scene has subscribed.
class AdvertisingStart final : public Component {
public:
    Ref<OVMediationManager> manager;
    void Start() override {
        if (manager) manager->Initialize();
    }
};

}  // namespace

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
    auto& manager = modules.AddComponent<OVMediationManager>();
    modules.AddComponent<OVMax>();
    modules.AddComponent<AdvertisingStart>().manager = &manager;
}

}  // namespace pw::content

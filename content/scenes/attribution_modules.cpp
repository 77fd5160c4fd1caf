#include "content/scenes/attribution_modules.h"

#include "content/scenes/settings_files.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/attribution/ov_adjust.h"
#include "sdk/attribution/ov_adjust_settings.h"
#include "sdk/attribution/ov_mmp_manager.h"

namespace pw::content {

void BuildAttributionModules() {
    static OVAdjustSettings settings;
    settings = OVAdjustSettings{};
    OVAdjust::UseSettings(ApplySettingsFile(OVAdjustSettings::kResourcePath, settings) ? &settings : nullptr);
    GameObject& object = GameObject::Create("MMP");
    Runtime::Current().DontDestroyOnLoad(object);
    object.AddComponent<OVMMPManager>();
    object.AddComponent<OVAdjust>();
}

}  // namespace pw::content

/*
 * Gives the provider its settings first, then puts the manager and provider on one object kept
 * across scene loads.
 */
#include "content/scenes/attribution_modules.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/attribution/ov_adjust.h"
#include "sdk/attribution/ov_adjust_settings.h"
#include "sdk/attribution/ov_mmp_manager.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::content {

void BuildAttributionModules() {
    // The settings are handed over before the provider component exists, so they are there from
    // its start.
    OVAdjust::UseSettings(OVSettingsStore::Get().Load<OVAdjustSettings>(OVAdjustSettings::kResourcePath));
    GameObject& object = GameObject::Create("MMP");
    Runtime::Current().DontDestroyOnLoad(object);
    object.AddComponent<OVMMPManager>();
    object.AddComponent<OVAdjust>();
}

}  // namespace pw::content

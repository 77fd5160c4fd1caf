// Fuzz target: a --set override ("Asset.field=value") applied to the run's settings assets. Any
// text must be applied or refused with a reason, never crash or throw; what was applied must still
// write out, as every settings asset is written into reports and requests later in a run. The first
// byte picks a field of each kind (text, flag, number, list) for the rest to be its value, so that
// the value readers are reached; past the list the whole input is the override.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/scenes/game_content.h"
#include "content/scenes/setting_overrides.h"
#include "engine/core/runtime.h"
#include "engine/platform/content_directory.h"
#include "engine/platform/log.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/platform_settings.h"
#include "sdk/catalog/ov_settings_catalog.h"
#include "sdk/tools/ov_settings_store.h"

namespace {
const char* const kFields[] = {
    "OVMaxSettings.androidBannerAdUnitId=",
    "OVGameAnalyticsSettings.gameAnalyticsAndroidGameKey=",
    "OVDebugSettings.logEnabled=",
    "OVConsentSettings.geolocationTimeoutSeconds=",
    "AdNetworkSettings.fillRate=",
    "OVConsentSettings.geolocationUrl=",
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pw::Log::SetStderrEnabled(false);  // refusals are expected; their log lines are noise here
    pw::SetContentDirectory(PW_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t pick = data[0];
    const std::string text = pick < std::size(kFields) ? kFields[pick] + std::string(rest)
                                                       : std::string(reinterpret_cast<const char*>(data), size);
    pw::Runtime runtime;
    runtime.Module<pw::GameAssets>().assets.LoadEditorValues(pw::content::DefaultDataFolder());
    runtime.Module<pw::OVSettingsStore>().set_resourceFolder(pw::content::DefaultDataFolder());
    std::string error;
    if (!pw::content::ApplySettingOverrides(runtime, {text}, error)) {
        if (error.empty()) std::abort();  // a refusal says why
        return 0;
    }
    for (const pw::OVSettingsKind& kind : pw::OVSettingsCatalog())
        static_cast<void>(runtime.Module<pw::OVSettingsStore>().LoadOrMake(kind).ToJson().dump());
    pw::AssetDatabase& assets = runtime.Module<pw::GameAssets>().assets;
    for (const std::string& name : assets.Names())
        if (const auto* platform = assets.Find<pw::PlatformSettings>(name)) static_cast<void>(pw::DumpCompact(platform->ToJson()));
    return 0;
}

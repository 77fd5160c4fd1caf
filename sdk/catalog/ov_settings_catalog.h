// The toolkit's settings asset types, in one list above every module: the command line's
// overrides find an asset here by its short name ("OVDebugSettings.logEnabled").
#pragma once

#include <vector>

#include "sdk/tools/ov_settings_store.h"

namespace pw {

const std::vector<OVSettingsKind>& OVSettingsCatalog();

}  // namespace pw

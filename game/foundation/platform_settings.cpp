// The field table of PlatformSettings.
#include "game/foundation/platform_settings.h"

namespace pw {

void PlatformSettings::Fields(FieldTable& table) {
    table.Field("socialAppId", socialAppId);
}

}  // namespace pw

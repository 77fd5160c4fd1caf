#include "sdk/analytics/ov_game_analytics_settings.h"

namespace pw {

void OVGameAnalyticsSettings::Fields(FieldTable& table) {
    table.Field("gameAnalyticsIosGameKey", gameAnalyticsIosGameKey);
    table.Field("gameAnalyticsIosSecretKey", gameAnalyticsIosSecretKey);
    table.Field("gameAnalyticsAndroidGameKey", gameAnalyticsAndroidGameKey);
    table.Field("gameAnalyticsAndroidSecretKey", gameAnalyticsAndroidSecretKey);
}

}  // namespace pw

/*
 * Binds the four platform keys to their setting names; the secret keys go through Secret, so they
 * are never written as themselves.
 */
#include "sdk/analytics/ov_game_analytics_settings.h"

namespace pw {

void OVGameAnalyticsSettings::Fields(FieldTable& table) {
    table.Field("gameAnalyticsIosGameKey", gameAnalyticsIosGameKey);
    table.Secret("gameAnalyticsIosSecretKey", gameAnalyticsIosSecretKey);
    table.Field("gameAnalyticsAndroidGameKey", gameAnalyticsAndroidGameKey);
    table.Secret("gameAnalyticsAndroidSecretKey", gameAnalyticsAndroidSecretKey);
}

}  // namespace pw

/*
 * Writes the mobile analytics keys to JSON and fills them back in from JSON under the same key
 * names, so a key renamed in one method has to be renamed in the other.
 */
#include "sdk/analytics/ov_game_analytics_settings.h"

namespace pw {

nlohmann::ordered_json OVGameAnalyticsSettings::ToJson() const {
    // The ordered type writes the keys in the sequence they are assigned here, not alphabetically.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["gameAnalyticsIosGameKey"] = gameAnalyticsIosGameKey;
    json["gameAnalyticsIosSecretKey"] = gameAnalyticsIosSecretKey;
    json["gameAnalyticsAndroidGameKey"] = gameAnalyticsAndroidGameKey;
    json["gameAnalyticsAndroidSecretKey"] = gameAnalyticsAndroidSecretKey;
    return json;
}

std::vector<std::string> OVGameAnalyticsSettings::ApplyJson(const nlohmann::json& object) {
    OVSettingsReader reader(object);
    reader.Read("gameAnalyticsIosGameKey", gameAnalyticsIosGameKey);
    reader.Read("gameAnalyticsIosSecretKey", gameAnalyticsIosSecretKey);
    reader.Read("gameAnalyticsAndroidGameKey", gameAnalyticsAndroidGameKey);
    reader.Read("gameAnalyticsAndroidSecretKey", gameAnalyticsAndroidSecretKey);
    return reader.TakeRefused();
}

}  // namespace pw

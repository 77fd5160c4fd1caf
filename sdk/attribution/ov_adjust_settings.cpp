/*
 * Reads the attribution settings from JSON and writes them out for display. The two directions are
 * not symmetric: the output masks the tokens, so feeding it back through ApplyJson would replace
 * each token that is set with the word "set". When reading, each key is handled by itself, and a
 * refused value does not stop the ones after it.
 */
#include "sdk/attribution/ov_adjust_settings.h"

namespace pw {

nlohmann::ordered_json OVAdjustSettings::ToJson() const {
    // Tells whether a token is present without revealing it; a new token field should go through
    // this as well.
    const auto shown = [](const std::string& token) { return token.empty() ? "" : "set"; };
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["version"] = version;
    json["AppToken"] = shown(AppToken);
    json["logLevel"] = logLevel;
    json["environment"] = environment;
    json["sendInBackground"] = sendInBackground;
    json["AdjustEventInterID"] = shown(AdjustEventInterID);
    json["AdjustEventRewardedID"] = shown(AdjustEventRewardedID);
    json["AdjustTokenRet1"] = shown(AdjustTokenRet1);
    json["AdjustTokenRet3"] = shown(AdjustTokenRet3);
    json["AdjustTokenRet5"] = shown(AdjustTokenRet5);
    json["AdjustTokenRet7"] = shown(AdjustTokenRet7);
    // Array indexes start at 0 but key names at 1: nbRV[0] is written as "nbRV1" and nbRVToken[0]
    // as "nbRV1Token".
    for (int i = 0; i < 5; ++i) {
        json["nbRV" + std::to_string(i + 1)] = nbRV[i];
        json["nbRV" + std::to_string(i + 1) + "Token"] = shown(nbRVToken[i]);
    }
    return json;
}

std::vector<std::string> OVAdjustSettings::ApplyJson(const nlohmann::json& object) {
    std::vector<std::string> refused;
    // Anything but a JSON object changes nothing and reports no refused keys.
    if (!object.is_object()) return refused;
    // A missing key keeps the field's current value. A null counts as a wrong type, so its key is
    // reported and the field stays as it was.
    const auto text = [&](const std::string& key, std::string& field) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_string()) field = it->get<std::string>();
        else refused.push_back(key);
    };
    const auto number = [&](const std::string& key, int& field) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        // A number written with a fraction, such as 3.0, is a floating-point value in JSON and is
        // refused.
        if (it->is_number_integer()) field = it->get<int>();
        else refused.push_back(key);
    };
    text("version", version);
    text("AppToken", AppToken);
    number("logLevel", logLevel);
    number("environment", environment);
    if (const auto it = object.find("sendInBackground"); it != object.end()) {
        if (it->is_boolean()) sendInBackground = it->get<bool>();
        else refused.emplace_back("sendInBackground");
    }
    text("AdjustEventInterID", AdjustEventInterID);
    text("AdjustEventRewardedID", AdjustEventRewardedID);
    text("AdjustTokenRet1", AdjustTokenRet1);
    text("AdjustTokenRet3", AdjustTokenRet3);
    text("AdjustTokenRet5", AdjustTokenRet5);
    text("AdjustTokenRet7", AdjustTokenRet7);
    for (int i = 0; i < 5; ++i) {
        number("nbRV" + std::to_string(i + 1), nbRV[i]);
        text("nbRV" + std::to_string(i + 1) + "Token", nbRVToken[i]);
    }
    return refused;
}

}  // namespace pw

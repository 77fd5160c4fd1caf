#include "sdk/services/ad_network_settings.h"

namespace pw::services {

nlohmann::ordered_json AdNetworkSettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["fillRate"] = fillRate;
    json["loadLatencySeconds"] = loadLatencySeconds;
    json["advertSeconds"] = advertSeconds;
    json["displayLatencySeconds"] = displayLatencySeconds;
    json["skipAfterSeconds"] = skipAfterSeconds;
    json["rewardBeforeClose"] = rewardBeforeClose;
    json["rewardDelaySeconds"] = rewardDelaySeconds;
    json["revenuePerImpression"] = revenuePerImpression;
    json["bannerRefreshSeconds"] = bannerRefreshSeconds;
    json["seed"] = seed;
    json["closeByItself"] = closeByItself;
    json["clickRate"] = clickRate;
    return json;
}

namespace {

template <class T, class Check>
void ReadField(const nlohmann::json& object, const char* key, T& field, Check valid, std::vector<std::string>& refused) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        ok = it->is_number_integer();
    } else {
        ok = it->is_number();
    }
    if (ok) {
        const T value = it->template get<T>();
        if (valid(value)) {
            field = value;
            return;
        }
    }
    refused.emplace_back(key);
}

}  // namespace

std::vector<std::string> AdNetworkSettings::ApplyJson(const nlohmann::json& object) {
    std::vector<std::string> refused;
    if (!object.is_object()) return refused;
    const auto any = [](auto) { return true; };
    const auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    const auto nonNegative = [](float v) { return v >= 0.0f && v < 1e9f; };
    ReadField(object, "fillRate", fillRate, unit, refused);
    ReadField(object, "loadLatencySeconds", loadLatencySeconds, nonNegative, refused);
    ReadField(object, "advertSeconds", advertSeconds, nonNegative, refused);
    ReadField(object, "displayLatencySeconds", displayLatencySeconds, nonNegative, refused);
    // Any negative value means "no skip"; NaN is refused like every other unreadable time.
    ReadField(object, "skipAfterSeconds", skipAfterSeconds, [](float v) { return v < 1e9f; }, refused);
    ReadField(object, "rewardBeforeClose", rewardBeforeClose, any, refused);
    ReadField(object, "rewardDelaySeconds", rewardDelaySeconds, nonNegative, refused);
    ReadField(object, "revenuePerImpression", revenuePerImpression, [](double v) { return v >= 0.0 && v < 1e9; }, refused);
    ReadField(object, "bannerRefreshSeconds", bannerRefreshSeconds, nonNegative, refused);
    ReadField(object, "seed", seed, any, refused);
    ReadField(object, "closeByItself", closeByItself, any, refused);
    ReadField(object, "clickRate", clickRate, unit, refused);
    return refused;
}

}  // namespace pw::services

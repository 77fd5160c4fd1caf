#include "sdk/ads/ov_max_settings.h"


namespace pw {

namespace {
// Field order of the asset file.
template <class Self, class F>
void ForEachField(Self& s, F&& f) {
    f("maxSdkKey", s.maxSdkKey);
    f("iOSInterstitialAdUnitId", s.iOSInterstitialAdUnitId);
    f("iOSRewardedAdUnitId", s.iOSRewardedAdUnitId);
    f("iOSBannerAdUnitId", s.iOSBannerAdUnitId);
    f("androidInterstitialAdUnitId", s.androidInterstitialAdUnitId);
    f("androidRewardedAdUnitId", s.androidRewardedAdUnitId);
    f("androidBannerAdUnitId", s.androidBannerAdUnitId);
}
}  // namespace

nlohmann::ordered_json OVMaxSettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    ForEachField(*this, [&](const char* key, const std::string& value) { json[key] = value; });
    return json;
}

std::vector<std::string> OVMaxSettings::ApplyJson(const nlohmann::json& object) {
    OVSettingsReader reader(object);
    ForEachField(*this, [&](const char* key, std::string& field) { reader.Read(key, field); });
    return reader.TakeRefused();
}

}  // namespace pw

// The ad module's keys: the mediation SDK key and the interstitial, rewarded and banner ad unit
// ids per mobile platform. Read from "Orvane/OVMaxSettings"; the module cannot start without
// it. The values are settings the content ships (or a one-run override gives), never code.
#pragma once

#include <string>
#include <vector>

#include "sdk/tools/ov_settings_asset.h"

namespace pw {

class OVMaxSettings final : public OVSettingsAsset {
public:
    static constexpr const char* kResourcePath = "Orvane/OVMaxSettings";

    std::string maxSdkKey;
    std::string iOSInterstitialAdUnitId;
    std::string iOSRewardedAdUnitId;
    std::string iOSBannerAdUnitId;
    std::string androidInterstitialAdUnitId;
    std::string androidRewardedAdUnitId;
    std::string androidBannerAdUnitId;

    nlohmann::ordered_json ToJson() const override;
    // Every present key replaces its field; unknown keys are ignored; a non-text value leaves
    // its field alone and its key is returned.
    std::vector<std::string> ApplyJson(const nlohmann::json& object) override;
};

}  // namespace pw

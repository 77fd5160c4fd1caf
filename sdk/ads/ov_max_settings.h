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

    void Fields(FieldTable& table) override;
};

}  // namespace pw

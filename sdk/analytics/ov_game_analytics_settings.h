// The analytics service's keys per mobile platform. Read from "Orvane/OVGameAnalyticsSettings";
// the provider cannot start without it. The values are settings, empty unless the content (or
// a one-run override) gives them.
#pragma once

#include "sdk/tools/ov_settings_asset.h"

namespace pw {

class OVGameAnalyticsSettings final : public OVSettingsAsset {
public:
    static constexpr const char* kResourcePath = "Orvane/OVGameAnalyticsSettings";

    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;

    void Fields(FieldTable& table) override;
};

}  // namespace pw

// The attribution service's settings: the app token, the SDK's environment and log level, and
// the event tokens (interstitial and rewarded impressions, the retention days, the rewarded
// milestones). Read from "Orvane/OVAdjustSettings"; tokens are settings, never code, and are
// never logged.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sdk/tools/ov_settings_asset.h"

namespace pw {

class OVAdjustSettings final : public OVSettingsAsset {
public:
    static constexpr const char* kResourcePath = "Orvane/OVAdjustSettings";

    std::string version = "1.0";
    std::string AppToken;
    int logLevel = 3;     // informational
    int environment = 0;  // sandbox
    bool sendInBackground = true;
    std::string AdjustEventInterID, AdjustEventRewardedID;
    std::string AdjustTokenRet1, AdjustTokenRet3, AdjustTokenRet5, AdjustTokenRet7;
    std::array<int, 5> nbRV{5, 10, 15, 20, 25};  // nbRV1 .. nbRV5
    std::array<std::string, 5> nbRVToken;        // nbRV1Token .. nbRV5Token

    // The tokens are secret fields: written as "set" or "", never as themselves.
    void Fields(FieldTable& table) override;
};

}  // namespace pw

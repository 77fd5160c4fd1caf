// The toolkit's debug settings: the module log's switch and each module's log colour. Read
// from "Orvane/Debug/OVDebugSettings"; when there is no such asset, defaults are used (logging
// on, every colour white), so a missing file never stops the game.
#pragma once

#include "engine/core/math.h"
#include "sdk/tools/ov_settings_asset.h"

namespace pw {

class OVDebugSettings final : public OVSettingsAsset {
public:
    static constexpr const char* kResourcePath = "Orvane/Debug/OVDebugSettings";
    static constexpr Vec4 DEFAULT_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

    // The run's settings: the asset, or the defaults when it is absent (or no runtime exists).
    static const OVDebugSettings& settings();

    bool logEnabled = true;
    // The on-screen console is open from the start (for testers and screenshots).
    bool consoleShown = false;
    // The modules of this build.
    Vec4 Mediation = DEFAULT_COLOR;
    Vec4 AdMediationSdk = DEFAULT_COLOR;  // the module serving the ad-mediation service
    Vec4 Analytics = DEFAULT_COLOR;
    Vec4 AnalyticsSdk = DEFAULT_COLOR;  // the module serving the analytics service
    Vec4 API = DEFAULT_COLOR;
    Vec4 TrackingAuthorization = DEFAULT_COLOR;
    Vec4 ATT = DEFAULT_COLOR;
    Vec4 GDPR = DEFAULT_COLOR;
    Vec4 MMP = DEFAULT_COLOR;
    Vec4 AttributionSdk = DEFAULT_COLOR;  // the module serving the attribution service
    // Module kinds this build does not contain; kept so one settings file serves every build.
    Vec4 OtherAnalytics = DEFAULT_COLOR;
    Vec4 InGameAds = DEFAULT_COLOR;
    Vec4 AudioAds = DEFAULT_COLOR;
    Vec4 CrossPromo = DEFAULT_COLOR;
    Vec4 Purchases = DEFAULT_COLOR;
    Vec4 Notifications = DEFAULT_COLOR;
    Vec4 RemoteConfig = DEFAULT_COLOR;

    void Fields(FieldTable& table) override;
};

}  // namespace pw

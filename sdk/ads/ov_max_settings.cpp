/*
 * Binds each settings member to a table entry of the same name, with the SDK key entered through
 * Secret and the ad unit ids through Field.
 */
#include "sdk/ads/ov_max_settings.h"

namespace pw {

void OVMaxSettings::Fields(FieldTable& table) {
    table.Secret("maxSdkKey", maxSdkKey);
    table.Field("iOSInterstitialAdUnitId", iOSInterstitialAdUnitId);
    table.Field("iOSRewardedAdUnitId", iOSRewardedAdUnitId);
    table.Field("iOSBannerAdUnitId", iOSBannerAdUnitId);
    table.Field("androidInterstitialAdUnitId", androidInterstitialAdUnitId);
    table.Field("androidRewardedAdUnitId", androidRewardedAdUnitId);
    table.Field("androidBannerAdUnitId", androidBannerAdUnitId);
}

}  // namespace pw

/*
 * Ties each network setting to a field name and, for most numbers, an accepted range, so one run
 * can be retuned by name.
 */
#include "sdk/services/ad_network_settings.h"

namespace pw::services {

void AdNetworkSettings::Fields(FieldTable& table) {
    // Both ends are meaningful rates: at 0 or 1 DrawClick answers without drawing a number.
    constexpr FieldBounds kUnit = FieldBounds().AtLeast(0).AtMost(1);
    constexpr FieldBounds kTime = FieldBounds().AtLeast(0).Below(1e9);
    table.Field("fillRate", fillRate, kUnit);
    table.Field("loadLatencySeconds", loadLatencySeconds, kTime);
    table.Field("advertSeconds", advertSeconds, kTime);
    table.Field("displayLatencySeconds", displayLatencySeconds, kTime);
    // Any negative value means "no skip".
    table.Field("skipAfterSeconds", skipAfterSeconds, FieldBounds().Below(1e9));
    table.Field("rewardBeforeClose", rewardBeforeClose);
    table.Field("rewardDelaySeconds", rewardDelaySeconds, kTime);
    table.Field("revenuePerImpression", revenuePerImpression, FieldBounds().AtLeast(0).Below(1e9));
    table.Field("bannerRefreshSeconds", bannerRefreshSeconds, kTime);
    // Takes no bounds; a changed seed reaches the generator through AdNetwork::ApplySettings,
    // which re-seeds it.
    table.Field("seed", seed);
    table.Field("closeByItself", closeByItself);
    table.Field("clickRate", clickRate, kUnit);
}

}  // namespace pw::services

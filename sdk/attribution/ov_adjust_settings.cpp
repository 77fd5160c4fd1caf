/*
 * Ties each attribution setting to its stored name, registering the app token and the event tokens
 * as secrets.
 */
#include "sdk/attribution/ov_adjust_settings.h"

namespace pw {

void OVAdjustSettings::Fields(FieldTable& table) {
    table.Field("version", version);
    table.Secret("AppToken", AppToken);
    table.Field("logLevel", logLevel);
    table.Field("environment", environment);
    table.Field("sendInBackground", sendInBackground);
    table.Secret("AdjustEventInterID", AdjustEventInterID);
    table.Secret("AdjustEventRewardedID", AdjustEventRewardedID);
    table.Secret("AdjustTokenRet1", AdjustTokenRet1);
    table.Secret("AdjustTokenRet3", AdjustTokenRet3);
    table.Secret("AdjustTokenRet5", AdjustTokenRet5);
    table.Secret("AdjustTokenRet7", AdjustTokenRet7);
    // The bound comes from nbRV but nbRVToken is indexed too, so both arrays must keep the same
    // length.
    for (std::size_t i = 0; i < nbRV.size(); ++i) {
        // Names count from 1: i = 0 gives nbRV1 and nbRV1Token.
        const std::string key = "nbRV" + std::to_string(i + 1);
        table.Field(key, nbRV[i]);
        table.Secret(key + "Token", nbRVToken[i]);
    }
}

}  // namespace pw

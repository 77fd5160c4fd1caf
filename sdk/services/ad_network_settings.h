// How the stand-in ad mediation network behaves in one run: how often a load fills, how long a
// load takes, how long a shown advert takes to come on screen and how long it plays, whether the
// player may close it before its end, in which order a rewarded advert reports its reward and
// its close (and how long after the close the reward comes), what an impression earns, how often an advert is clicked, and the seed of its own
// random numbers. A settings record so one run can be retuned from the command line; the
// defaults are a network that fills most requests within a second or two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/tools/ov_settings_asset.h"

namespace pw::services {

struct AdNetworkSettings final : OVSettingsAsset {
    static constexpr const char* kResourcePath = "Orvane/Services/AdNetworkSettings";

    float fillRate = 0.9f;             // chance that one load fills, 0..1
    float loadLatencySeconds = 1.5f;   // from a load request to its loaded or load-failed event
    float advertSeconds = 5.0f;        // how long a full-screen advert plays before it can close
    float displayLatencySeconds = 0.0f;  // from a show request to the advert on screen (0: the next frame)
    // How long after it came on screen the player may close a full-screen advert before its end,
    // as a skip; a rewarded advert closed then earns nothing. Negative: only once it has played.
    // Headless runs skip as soon as they may.
    float skipAfterSeconds = -1.0f;
    bool rewardBeforeClose = true;     // a rewarded advert reports its reward, then its close
    // With the reward after the close: how long after the close it comes (0: right after it).
    float rewardDelaySeconds = 0.0f;
    double revenuePerImpression = 0.01;  // USD, every full-screen and banner impression
    float bannerRefreshSeconds = 30.0f;  // a shown banner loads a new creative this often; 0: never
    int seed = 1;                      // the network's own random numbers (fills, clicks)
    // Chance that a shown advert, or one banner impression, is clicked without a player's tap
    // (a headless run's stand-in for players who tap adverts), 0..1; 0: only taps click.
    float clickRate = 0.0f;
    // Headless runs close a finished advert by themselves; the window waits for the close button.
    bool closeByItself = true;

    // A fill or click rate outside 0..1, or a negative time other than the skip's, is refused.
    void Fields(FieldTable& table) override;
};

}  // namespace pw::services

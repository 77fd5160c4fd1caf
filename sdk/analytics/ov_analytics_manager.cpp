/*
 * Starts the analytics providers by raising the hub's Initialisation, which it also listens to for
 * its own log line.
 */
#include "sdk/analytics/ov_analytics_manager.h"

#include "sdk/analytics/ov_analytics.h"

namespace pw {

void OVAnalyticsManager::InitializeCallbacks() {
    Subscribe(OVAnalytics::Initialisation, [this] { Log("Initialization started !"); });
}

void OVAnalyticsManager::Initialize() { OVAnalytics::Init(); }

}  // namespace pw

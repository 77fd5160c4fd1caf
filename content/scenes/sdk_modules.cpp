/*
 * Creates the toolkit's module objects and attaches the components that run them. The two consent
 * providers are passed to the panel builders in the same call that adds them, so each panel hangs
 * under its provider's object and is wired to that provider.
 */
#include "content/scenes/sdk_modules.h"

#include "content/templates/consent_panels.h"
#include "content/templates/debug_console_panel.h"
#include "engine/core/game_object.h"
#include "sdk/analytics/ov_analytics_manager.h"
#include "sdk/analytics/ov_game_analytics.h"
#include "sdk/attribution/ov_api_manager.h"
#include "sdk/consent/ov_gdpr.h"
#include "sdk/consent/ov_platform_att.h"
#include "sdk/consent/ov_tracking_autorization_manager.h"
#include "sdk/services/analytics_service.h"

namespace pw::content {

void BuildSdkModules() {
    // The console first, so that it shows the modules' start-up lines.
    AddDebugConsole();

    GameObject::Create("OVAnalyticsManager").AddComponent<OVAnalyticsManager>();
    // The service object, the game analytics and the API manager share this one object, so they
    // live and go together.
    GameObject& analytics = GameObject::Create(services::AnalyticsService::kDisplayName);
    analytics.AddComponent<services::AnalyticsServiceObject>();
    analytics.AddComponent<OVGameAnalytics>();
    analytics.AddComponent<OVAPIManager>();

    GameObject::Create("OVTrackingAutorizationManager").AddComponent<OVTrackingAutorizationManager>();
    GameObject& att = GameObject::Create("OVPlatformATT");
    AddTrackingPromptPanel(att, att.AddComponent<OVPlatformATT>());
    GameObject& gdpr = GameObject::Create("OVGDPR");
    AddConsentPanel(gdpr, gdpr.AddComponent<OVGDPR>());
}

}  // namespace pw::content

// The publisher toolkit's modules as they sit in the opening scene: analytics (its manager and
// the analytics service's provider), consent (its manager, the tracking-permission and GDPR
// providers with their panels) and the debug console. Each survives scene loads and starts once.
#pragma once

namespace pw::content {

void BuildSdkModules();

}  // namespace pw::content

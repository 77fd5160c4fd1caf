// The consent sequence's two panels, hidden until their module asks: the GDPR consent panel
// (three toggles and an accept button usable only when all three are on) and the desktop's
// tracking-permission prompt (allow or ask not to track). Each sits on a canvas of its own under
// its module's object, so it survives scene loads with the module and shows over any scene.
#pragma once

#include "engine/core/game_object.h"

namespace pw {
class OVGDPR;
class OVPlatformATT;
}  // namespace pw

namespace pw::content {

// Three toggle captions of the consent panel, top to bottom.
inline constexpr const char* kConsentToggleTexts[3] = {
    "I am 16 years old or older",
    "I have read and accept the privacy policy",
    "I agree that my data is used to show me adverts",
};

GameObject& AddConsentPanel(GameObject& module, OVGDPR& gdpr);
GameObject& AddTrackingPromptPanel(GameObject& module, OVPlatformATT& att);

}  // namespace pw::content

#include "sdk/tools/ov_debug_console_toggle.h"

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "sdk/tools/ov_debug_settings.h"

namespace pw {

void OVDebugConsoleToggle::Start() {
    if (GameObject* p = panel.get(); p && OVDebugSettings::settings().consoleShown) p->SetActive(true);
}

void OVDebugConsoleToggle::Update() {
    if (Input::GetKeyDown(key)) Toggle();
}

void OVDebugConsoleToggle::HiddenTap() {
    const double now = Time::realtimeSinceStartup();
    if (taps_ == 0 || now - firstTapAt_ > tapWindowSeconds) {
        taps_ = 0;
        firstTapAt_ = now;
    }
    if (++taps_ >= tapsNeeded) {
        taps_ = 0;
        Toggle();
    }
}

void OVDebugConsoleToggle::Toggle() {
    if (GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

}  // namespace pw

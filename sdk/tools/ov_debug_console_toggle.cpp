/*
 * The key, polled once a frame, and a series of touches in the top-right corner both end in
 * Toggle; taps_ and firstTapAt_ carry an unfinished series from one frame to the next.
 */
#include "sdk/tools/ov_debug_console_toggle.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "sdk/tools/ov_debug_settings.h"

namespace pw {

void OVDebugConsoleToggle::Start() {
    if (GameObject* p = panel.get(); p && OVDebugSettings::settings().consoleShown) p->SetActive(true);
}

void OVDebugConsoleToggle::Update() {
    if (Input::GetKeyDown(key)) Toggle();
    // On a 1080 by 1920 screen with the default fraction, side is 108, so a touch counts from x
    // 972 and y 1812.
    const float side = cornerFraction * static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        // Touch positions count from the bottom-left corner.
        if (touch.phase == TouchPhase::Began && touch.position.x >= static_cast<float>(Screen::Width()) - side &&
            touch.position.y >= static_cast<float>(Screen::Height()) - side)
            HiddenTap();
    }
}

void OVDebugConsoleToggle::HiddenTap() {
    const double now = Time::realtimeSinceStartup();
    // The window runs from the first tap, not the latest: with 2 seconds, taps at 0, 1 and 2.5
    // leave a count of 1, as the third starts a new series.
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

void OVDebugConsoleToggle::DescribeFields(FieldWriter& out) const {
    out.Field("panel", panel);
    out.Field("key", key);
    out.Field("tapsNeeded", tapsNeeded);
    out.Field("tapWindowSeconds", tapWindowSeconds);
    out.Field("cornerFraction", cornerFraction);
}

}  // namespace pw

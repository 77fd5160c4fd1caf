// The screen as the UI sees it: size and safe area in pixels (origin bottom-left). A stand-in
// until the platform layer's Screen reaches this branch; then these forward to it and the
// setters go. Headless default: a 1080 x 1920 portrait phone whose safe area is the whole screen.
#pragma once

#include "engine/ui/rect_layout.h"

namespace pw {

struct UiScreen {
    static Vec2 Size();
    static Rect SafeArea();
    // Sets the size; the safe area becomes the whole screen.
    static void SetSize(Vec2 pixels);
    static void SetSafeArea(const Rect& pixels);
    static void Reset();
};

}  // namespace pw

// The screen size and safe area.
#include "engine/platform/screen.h"

namespace pw {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
// Before any setter runs, these initial values describe the headless phone.
ScreenRect g_safeArea{0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight};
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
ScreenRect Screen::SafeArea() { return g_safeArea; }

// The safe area is overwritten too, so a custom one must be set after the size, not before.
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
    g_safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(ScreenRect area) { g_safeArea = area; }

// Going through SetSize also discards a custom safe area.
void Screen::Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

}  // namespace pw

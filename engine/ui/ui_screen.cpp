// Stand-in screen state of the UI; see ui_screen.h.
#include "engine/ui/ui_screen.h"

namespace pw {

namespace {
Vec2 size{1080.0f, 1920.0f};
Rect safeArea{Vec2(0.0f), Vec2(1080.0f, 1920.0f)};
}  // namespace

Vec2 UiScreen::Size() { return size; }
Rect UiScreen::SafeArea() { return safeArea; }
void UiScreen::SetSize(Vec2 pixels) {
    size = pixels;
    safeArea = Rect{Vec2(0.0f), pixels};
}
void UiScreen::SetSafeArea(const Rect& pixels) { safeArea = pixels; }
void UiScreen::Reset() { SetSize(Vec2(1080.0f, 1920.0f)); }

}  // namespace pw

// The screen: its size in pixels and its safe area (the part not covered by notches or rounded
// corners). Set by the desktop front end or by tests; headless it is a 1080 x 1920 portrait phone
// whose safe area is the whole screen. Main thread only.
#pragma once

namespace pw {

struct ScreenRect {
    float x = 0;  // from the bottom-left corner, in pixels
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    static ScreenRect SafeArea();

    // Sets the size; the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(ScreenRect area);
    // Back to the headless defaults.
    static void Reset();
};

}  // namespace pw

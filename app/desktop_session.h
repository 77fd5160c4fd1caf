// The desktop front end's run: a window (or an offscreen surface for screenshots), the engine's
// runtime with the renderer, SDL audio and mouse/key input hooked in, and the frame loop.
#pragma once

#include <string>
#include <vector>

namespace pw {

struct DesktopRun {
    int width = 540, height = 960;
    bool offscreen = false;
    int frames = 0;          // stop after this many frames; 0: until the window closes
    std::string screenshot;  // write the last frame here (PNG)
    std::vector<std::string> overrides;  // settings fields for this run, already checked
    int scene = 0;           // build index of the first scene
    struct Tap {
        int frame;
        float x, y;  // drawable pixels from the top-left corner, as in a screenshot
    };
    std::vector<Tap> taps;   // played through the input's scripted timeline
};

// Returns the process exit code; faults are reported on standard error.
int RunDesktop(const DesktopRun& run);

}  // namespace pw

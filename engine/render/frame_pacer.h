// Paces the desktop loop at a target frame rate and measures the real time between frames, which
// is what the engine is fed (capped, so that a stall never turns into a burst of physics steps).
#pragma once

#include <cstdint>

namespace pw {

class FramePacer {
public:
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // `framesPerSecond` <= 0 means 60.
    explicit FramePacer(int framesPerSecond);

    // Waits until the next frame is due, then returns the seconds since the previous frame began
    // (at most kMaxFrameTime). The first call returns one frame's time.
    double NextFrame();
    void set_framesPerSecond(int fps);

private:
    uint64_t frequency_;
    uint64_t last_ = 0;
    uint64_t due_ = 0;
    double period_;
};

}  // namespace pw

// See frame_pacer.h.
#include "engine/render/frame_pacer.h"

#include <SDL.h>

#include <algorithm>

namespace pw {

FramePacer::FramePacer(int fps) : frequency_(SDL_GetPerformanceFrequency()), period_(1.0 / 60.0) { set_framesPerSecond(fps); }

void FramePacer::set_framesPerSecond(int fps) { period_ = 1.0 / (fps > 0 ? fps : 60); }

double FramePacer::NextFrame() {
    const uint64_t periodTicks = static_cast<uint64_t>(period_ * static_cast<double>(frequency_));
    uint64_t now = SDL_GetPerformanceCounter();
    if (last_ == 0) {
        last_ = now;
        due_ = now + periodTicks;
        return period_;
    }
    // Sleep most of the wait, then spin the last millisecond (sleeps overshoot).
    while (now < due_) {
        const double left = static_cast<double>(due_ - now) / static_cast<double>(frequency_);
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        now = SDL_GetPerformanceCounter();
    }
    const double elapsed = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    // A late frame resets the schedule instead of rushing to catch up.
    due_ = std::max(due_ + periodTicks, now + periodTicks / 2);
    return std::min(elapsed, kMaxFrameTime);
}

}  // namespace pw

// See dynamic_resolution.h.
#include "engine/render/dynamic_resolution.h"

#include <algorithm>

namespace pw {

DynamicResolution::DynamicResolution(Limits limits) : limits_(limits), scale_(limits.maxScale) {
    limits_.minScale = std::clamp(limits_.minScale, 0.05f, 1.0f);
    set_maxScale(limits_.maxScale);
    scale_ = limits_.maxScale;
}

void DynamicResolution::set_maxScale(float cap) {
    limits_.maxScale = std::clamp(cap, limits_.minScale, 1.0f);
    scale_ = std::clamp(scale_, limits_.minScale, limits_.maxScale);
}

float DynamicResolution::AddFrame(double seconds) {
    if (!(seconds > 0.0)) return scale_;
    windowSum_ += seconds;
    if (++windowCount_ < limits_.windowFrames) return scale_;
    const double mean = windowSum_ / windowCount_;
    windowSum_ = 0.0;
    windowCount_ = 0;
    // Slower than the target by a margin: fewer pixels now. Well faster: more, after a while.
    // Between the two the scale holds, which is where a device that keeps up settles.
    if (mean > limits_.targetFrameSeconds * 1.15) {
        scale_ = std::max(limits_.minScale, scale_ * limits_.stepDown);
        fastWindows_ = 0;
    } else if (mean < limits_.targetFrameSeconds * 0.8) {
        if (++fastWindows_ >= limits_.fastWindowsToRaise) {
            scale_ = std::min(limits_.maxScale, scale_ + limits_.stepUp);
            fastWindows_ = 0;
        }
    } else {
        fastWindows_ = 0;
    }
    return scale_;
}

}  // namespace pw

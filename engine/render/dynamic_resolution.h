// Follows the frame time with the scene's drawing scale (RenderSettings::sceneScale), as phone
// games do: a device that cannot hold the target frame rate draws the scene at fewer pixels, one
// that holds it easily draws more again, up to the cap. Frame times are judged a window of frames
// at a time, and a scale that was just lowered is raised only after a few good windows, so the
// picture does not pump between two sizes.
#pragma once

namespace pw {

class DynamicResolution {
public:
    struct Limits {
        double targetFrameSeconds = 1.0 / 30.0;  // the frame rate to hold
        float minScale = 0.5f;
        float maxScale = 1.0f;   // the cap: a front end sets it from the screen's pixel ratio
        float stepDown = 0.85f;  // the scale is multiplied by this after a slow window
        float stepUp = 0.05f;    // and raised by this after enough fast ones
        int windowFrames = 20;
        int fastWindowsToRaise = 3;
    };

    DynamicResolution() : DynamicResolution(Limits{}) {}
    explicit DynamicResolution(Limits limits);

    // One shown frame took `seconds` (the real time since the previous one); returns the scale.
    float AddFrame(double seconds);
    float scale() const { return scale_; }
    // A new cap (the screen moved, its pixel ratio changed); the scale is kept within it.
    void set_maxScale(float cap);
    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
    float scale_;
    double windowSum_ = 0.0;
    int windowCount_ = 0;
    int fastWindows_ = 0;
};

}  // namespace pw

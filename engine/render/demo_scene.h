// A stand-in machine for the renderer's tests, its benchmark and `popworks play` until the game's
// own scene is wired in: a plate with a turning rod, kernels circling on it that swell and puff,
// dispensers on a Bezier track, a burst of sparks, a floating label, and a UI with a counter, a
// progress bar and two buttons (one of them not interactable). Built with the same engine
// components the game uses, so everything it shows is drawn by the drawers the game relies on.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace pw {

class Button;
class Slider;
class Text;

struct DemoScene {
    static constexpr float kPlateRadius = 3.0f;
    static constexpr float kKernelDiameter = 0.16f;

    Ref<GameObject> camera, plate, rod, track;
    std::vector<Ref<GameObject>> kernels;
    Ref<Button> speedButton, incomeButton;
    Ref<Slider> progress;
    Ref<Text> money;
};

// Builds the demo in the running scene. `kernels` spheres circle on the plate.
DemoScene BuildDemoScene(int kernels = 220);

}  // namespace pw

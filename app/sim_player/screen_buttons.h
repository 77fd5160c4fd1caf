// What a player sees of the UI: the buttons the renderer would draw that a tap would reach, each
// with the screen pixel at its centre and the text written on it. The automatic player decides
// from this and taps those pixels through the engine's input, as a finger would; it never calls
// the buttons' responses itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace pw {

struct ScreenButton {
    std::string name;                // the button object's name ("Income Button")
    Vec2 centre{0.0f};               // screen pixels from the bottom-left
    std::vector<std::string> texts;  // the labels drawn on it, in hierarchy order
    bool Says(const std::string& text) const;
};

// Buttons that are interactable and whose centre pixel a tap would deliver to them (nothing lies
// on top), in draw order.
std::vector<ScreenButton> TappableButtons(Runtime& runtime);

// The text of the first active label object called `name`, or nullopt when none shows.
std::optional<std::string> LabelText(Runtime& runtime, const std::string& name);

// A point for a tap on the machine itself, from a short list of spots over the plate: one that
// hits no UI, else one whose UI does nothing with a tap (a panel's dim); nullopt when every spot
// lies on a button.
std::optional<Vec2> OpenScreenPoint(Runtime& runtime);

}  // namespace pw

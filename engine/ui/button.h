// A UI button: an ordered list of click responses, run when a tap reaches it while it is
// interactable (a finger acts on lifting inside it; see ui_system.h). A button is interactable when its own flag is set, it is enabled on an active
// object, and no canvas group above it (see canvas_group.h) says otherwise. A tap on a
// non-interactable button is used up by it and does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"

namespace pw {

class Graphic;

class Button final : public Component {
public:
    Button() = default;

    bool interactable = true;
    ResponseList<> onClick;

    // The graphic the renderer tints with the state colour (multiplied with the graphic's own).
    Ref<Graphic> targetGraphic;
    Vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    // Drawn this much smaller while a finger holds it down.
    float pressedScale = 0.94f;

    bool IsInteractable() const;
    // While a finger is down on it (set by the pointer routing): it draws pressed, and acts when
    // the finger lifts inside it.
    bool isPressed() const { return pressed_; }
    void set_pressed(bool pressed) { pressed_ = pressed; }
    const Vec4& tint() const { return !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor; }

    // Runs the responses when interactable; returns whether it did. Called by pointer routing;
    // headless code clicks through UiSystem::Click so that the same rules apply.
    bool Press();

    void DescribeFields(FieldWriter& out) const override;

private:
    bool pressed_ = false;
};

}  // namespace pw

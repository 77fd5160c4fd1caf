// A UI button: an ordered list of click responses, run when a tap reaches it while it is
// interactable. A button is interactable when its own flag is set, it is enabled on an active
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
    Vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    bool IsInteractable() const;
    const Vec4& tint() const { return IsInteractable() ? normalColor : disabledColor; }

    // Runs the responses when interactable; returns whether it did. Called by pointer routing;
    // headless code clicks through UiSystem::Click so that the same rules apply.
    bool Press();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

// A canvas group: an alpha and input switches for a whole sub-hierarchy. Alphas multiply down the
// chain of groups; `interactable` false on any group above a button or toggle makes it ignore
// clicks; `blocksRaycasts` false lets taps pass through every element below it. A group whose
// effective alpha is 0 is invisible and is not hit either (a faded-out panel never eats taps).
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"

namespace pw {

class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to [0, 1]

    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups further up are not consulted (alpha and switches start afresh here).
    bool ignoreParentGroups = false;

    void DescribeFields(FieldWriter& out) const override {
        out.Field("alpha", alpha_);
        out.Field("interactable", interactable);
        out.Field("blocksRaycasts", blocksRaycasts);
        out.Field("ignoreParentGroups", ignoreParentGroups);
    }

private:
    float alpha_ = 1.0f;
};

}  // namespace pw

namespace pw {

class GameObject;

// The combined effect of the enabled canvas groups on an object and its ancestors: alphas
// multiplied, switches and-ed, up to and including the first group that ignores its parents.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace pw

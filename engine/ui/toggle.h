// A UI toggle: on or off, flipped by a tap while interactable (same rule as buttons), with
// value-changed responses that receive the new state.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"

namespace pw {

class Graphic;

class Toggle final : public Component {
public:
    Toggle() = default;

    bool interactable = true;
    ResponseList<bool> onValueChanged;
    // Shown by the renderer while the toggle is on (the check mark).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void set_isOn(bool on);
    // For scene set-up: changes the state without telling anyone.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    bool IsInteractable() const;
    // Flips the state when interactable; returns whether it did. Called by pointer routing.
    bool Press();

    void DescribeFields(FieldWriter& out) const override {
        out.Field("isOn", isOn_);
        out.Field("interactable", interactable);
        out.Field("graphic", graphic);
        out.Field("onValueChanged", onValueChanged);
    }

private:
    bool isOn_ = false;
};

}  // namespace pw

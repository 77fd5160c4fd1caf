// Buttons and toggles: interactability and the press; see button.h and toggle.h.
#include "engine/ui/button.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"

namespace pw {

namespace {
// Gates and runs presses. Both Press methods and both IsInteractable queries go through this one
// helper, so buttons and toggles obey the same rule: own flag, enabled on an active object, and no
// blocking group above.
bool Interactable(const Component& c, bool ownFlag) {
    return ownFlag && c.isActiveAndEnabled() && GroupStateOf(c.gameObject()).interactable;
}
}  // namespace

bool Button::IsInteractable() const { return Interactable(*this, interactable); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Toggle::set_isOn(bool on) {
    if (on == isOn_) return;
    // Stored before the responses run, so a response that sets the same value again returns at the
    // check above instead of raising the change twice.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

bool Toggle::IsInteractable() const { return Interactable(*this, interactable); }

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    set_isOn(!isOn_);
    return true;
}

void Button::DescribeFields(FieldWriter& out) const {
    out.Field("interactable", interactable);
    out.Field("onClick", onClick);
    out.Field("targetGraphic", targetGraphic);
    out.Field("normalColor", normalColor);
    out.Field("pressedColor", pressedColor);
    out.Field("disabledColor", disabledColor);
    out.Field("pressedScale", pressedScale);
}

}  // namespace pw

// See ui_state_drawers.h.
#include "engine/render/drawers/ui_state_drawers.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace pw {

// Turns control state into entries that the UI drawing looks up by pointer: tints and hidden marks
// by graphic, fills by rectangle. If two buttons share a target, the one collected last sets its
// tint. A control without a target adds nothing.
void ButtonDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& button = static_cast<const Button&>(component);
    // Without a target the button tints the graphic on its own object.
    const Graphic* target = button.targetGraphic.get();
    if (!target) target = button.gameObject().GetComponent<Graphic>();
    if (target) context.lists.tints[target] = button.tint();
}

void SliderDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& slider = static_cast<const Slider&>(component);
    if (const RectTransform* fill = slider.fillRect.get()) context.lists.fills[fill] = slider.normalizedValue();
}

void ToggleDrawer::Collect(const Component& component, DrawContext& context) {
    const auto& toggle = static_cast<const Toggle&>(component);
    // Nothing here removes an entry, so a mark shows again only if the set starts the next frame
    // empty.
    if (const Graphic* check = toggle.graphic.get(); check && !toggle.isOn()) context.lists.hidden.insert(check);
}

}  // namespace pw

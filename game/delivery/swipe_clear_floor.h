// Clears the floor for a swipe: fades a group of controls out while the plate is swept into the
// box, and back in when the swipe is over. The box comes in low over the controls between the
// plate and the upgrade row (the merge button, the lower offer); the player has nothing to press
// there while the corn is delivered, and the box must show whole.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace pw {

class SwipeClearFloor final : public Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    Ref<CanvasGroup> group;

    void Update() override;

    void DescribeFields(FieldWriter& out) const override { out.Field("group", group); }
};

}  // namespace pw

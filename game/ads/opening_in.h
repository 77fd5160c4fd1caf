// The opening scene's one behaviour: it shows the opening for a moment, then loads the game scene.
#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace pw {

class OpeningIn final : public Component {
public:
    WaitForSeconds wait{2.0f};  // how long the opening scene is shown

    void Start() override { StartRoutine(Handover()); }

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine Handover();
};

}  // namespace pw

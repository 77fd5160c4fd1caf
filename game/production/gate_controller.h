// A dispenser's x-gate: each kernel passing it becomes xCorn kernels. After a copy the gate is
// locked for 0.31 s, so the fresh copies (and any kernel close behind) pass uncopied.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/world_text.h"

namespace pw {

class GateController : public Component {
public:
    int xCorn = 1;  // set by the scene from the tuning data; 1 copies nothing
    Ref<WorldText> xText;
    WaitForSeconds wait{0.31f};

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    Routine Waitins();

    bool locked() const { return trigger; }

    void DescribeFields(FieldWriter& out) const override;

private:
    bool trigger = false;
};

}  // namespace pw

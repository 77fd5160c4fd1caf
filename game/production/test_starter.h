// A track trigger that hands out heat budgets: 3 to the first kernel through it, 0.05 more to each
// next one, so the kernels of one track pop one after the other. Popped corn passing it (layer 6)
// is left alone.
#pragma once

#include "engine/core/component.h"

namespace pw {

class TestStarter : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    int count() const { return multiplier; }

    void DescribeFields(FieldWriter& out) const override;

private:
    int multiplier = 0;
};

}  // namespace pw

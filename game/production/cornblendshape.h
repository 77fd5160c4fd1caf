// The two blend-shape animators of a kernel: Cornblendshape swells the kernel model during the
// last 5 units of its heat budget, Popcornblendshape puffs the popped model up after the pop.
// Both step one weight point every 0.02 s and stop themselves at weight 100.
#pragma once

#include "engine/core/component.h"

namespace pw {

class Cornblendshape : public Component {
public:
    float size = 0.0f;  // the next weight to apply, 0..100

    static constexpr float kSwellBudget = 5.0f;

    void OnEnable() override;
    void scale();

    void DescribeFields(FieldWriter& out) const override;
};

class Popcornblendshape : public Component {
public:
    float size = 0.0f;

    void OnEnable() override;
    void scale();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

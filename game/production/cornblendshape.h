// The two blend-shape animators of a kernel: Cornblendshape swells the kernel model during the
// last 5 units of its heat budget, Popcornblendshape puffs the popped model up after the pop.
// Both step one weight point every 0.02 s and stop themselves at weight 100.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/production/corn.h"

namespace pw {

class Cornblendshape : public Component {
public:
    float size = 0.0f;  // the next weight to apply, 0..100

    static constexpr float kSwellBudget = 5.0f;

    void OnEnable() override;
    void scale();

    void DescribeFields(FieldWriter& out) const override;

private:
    // The kernel's Corn, found once: this runs 50 times a game second for every kernel, and the
    // search up the hierarchy was most of its cost. A destroyed Corn reads as null.
    Ref<Corn> corn_;
};

class Popcornblendshape : public Component {
public:
    float size = 0.0f;

    void OnEnable() override;
    void scale();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

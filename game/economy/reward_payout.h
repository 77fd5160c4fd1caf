// A one-off payment carried by a reward template: the copy pays `amount` through the money
// manager where it stands (with the floating label of template `labelIndex`) on its first frame,
// then removes itself.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace pw {

class RewardPayout final : public Component {
public:
    float amount = 0.0f;
    std::int32_t labelIndex = 1;

    void Start() override;

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw

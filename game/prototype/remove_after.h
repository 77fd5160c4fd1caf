// Removes its object a set time after its first frame: nothing else keeps track of the copies
// that are made to be seen for a moment (a full package's effect).
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace pw {

class RemoveAfter final : public Component {
public:
    explicit RemoveAfter(float seconds = 1.0f) : seconds_(seconds) {}
    void Start() override { Destroy(gameObject(), seconds_); }
    void DescribeFields(FieldWriter& out) const override { out.Field("seconds", seconds_); }

private:
    float seconds_;
};

}  // namespace pw

// Receives taps on its object (or on a child that has no receiver of its own): the responses get
// the tap's screen point. For components that react to a tap anywhere on their element, such as a
// label that opens the link under the finger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/math.h"
#include "engine/core/response_list.h"

namespace pw {

class TapHandler final : public Component {
public:
    TapHandler() = default;
    ResponseList<Vec2> onTap;

    void DescribeFields(FieldWriter& out) const override {
        out.Field("onTap", onTap);
    }
};

}  // namespace pw

// The move shared by the prototype's slide and camera: up to `pivot1` over 4 s, hold for 6 s, down
// to `pivot2` over 4 s. Each move is a fresh sequence kept in `sequence`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace pw {

class PivotShuttle : public Component {
public:
    static constexpr float kMoveSeconds = 4.0f;

    Ref<Transform> pivot1;  // the raised place
    Ref<Transform> pivot2;  // the lowered place
    Sequence sequence;
    WaitForSeconds hold{6.0f};

    void DescribeFields(FieldWriter& out) const override;

protected:
    PivotShuttle() = default;
    PivotShuttle(const PivotShuttle&) = default;

    void MoveUp();
    void MoveDown();

private:
    Routine HoldThenDown();
};

}  // namespace pw

/*
 * Chains two moves: the end of the upward one starts a routine that waits and then calls the
 * downward one. MoveDown can also be called alone and starts nothing further. Each target is read
 * when its move begins, so pivot2 may still change during the hold.
 */
#include "game/prototype/pivot_shuttle.h"

#include "engine/core/field_writer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

namespace pw {

void PivotShuttle::MoveUp() {
    const Transform* up = pivot1.get();
    // Without pivot1 the whole chain is skipped, including the hold and the way down.
    if (!up) return;
    const Ref<PivotShuttle> self(this);
    sequence = NewSequence();
    sequence.Append(MoveTo(transform(), up->position(), kMoveSeconds)).OnComplete([self] {
        if (PivotShuttle* s = self.get()) s->StartRoutine(s->HoldThenDown());
    });
}

void PivotShuttle::MoveDown() {
    const Transform* down = pivot2.get();
    if (!down) return;
    sequence = NewSequence();
    sequence.Append(MoveTo(transform(), down->position(), kMoveSeconds));
}

Routine PivotShuttle::HoldThenDown() {
    co_await hold;
    MoveDown();
}

void PivotShuttle::DescribeFields(FieldWriter& out) const {
    out.Field("pivot1", pivot1);
    out.Field("pivot2", pivot2);
    out.Field("sequence", sequence);
    out.Field("hold", hold);
}

}  // namespace pw

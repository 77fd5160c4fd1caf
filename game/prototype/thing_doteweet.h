// The prototype's slide: raised into place for a swipe and lowered again after it.
#pragma once

#include "game/prototype/pivot_shuttle.h"

namespace pw {

class ThingDoteweet final : public PivotShuttle {
public:
    ThingDoteweet() = default;
    ThingDoteweet(const ThingDoteweet&) = default;

    // Up to pivot1; 6 s after arriving, SwiperMoveDown.
    void SwiperMoveUP() { MoveUp(); }
    void SwiperMoveDown() { MoveDown(); }
};

}  // namespace pw

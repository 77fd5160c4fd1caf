// The prototype's camera: it follows the corn down to the package during a swipe and comes back.
#pragma once

#include "game/prototype/pivot_shuttle.h"

namespace pw {

class CamDotweet final : public PivotShuttle {
public:
    CamDotweet() = default;
    CamDotweet(const CamDotweet&) = default;

    // To pivot1; 6 s after arriving, CamMoveDown.
    void CamMoveUp() { MoveUp(); }
    void CamMoveDown() { MoveDown(); }
};

}  // namespace pw

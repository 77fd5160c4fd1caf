// The decorative ring that travels down a dispenser's track with each kernel: a path follower that
// is removed when it meets a ring destroyer.
#pragma once

#include "engine/path/path_follower.h"

namespace pw {

class RingPathController : public PathFollower {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace pw

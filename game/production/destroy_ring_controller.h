// A ring stop: a ring that reaches it loses its follower and stays where it is.
#pragma once

#include "engine/core/component.h"

namespace pw {

class DestroyRingController : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace pw

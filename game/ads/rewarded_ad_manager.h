// The rewarded-offer manager of the scene. So far it holds the x-gate switch: while a rewarded
// effect holds the gates open, every dispenser shows its multiplying gate. Dispensers on the board
// hear the two gate channels; dispensers created later read isGateActivated before their first
// frame. The rewarded offers themselves join this class later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/event_channels.h"

namespace pw {

class RewardedAdManager : public Component {
public:
    static Ref<RewardedAdManager> instance;

    bool isGateActivated = false;
    VoidEvent* onGateActivated = nullptr;
    VoidEvent* onGateDeactivated = nullptr;

    void Awake() override { instance = this; }

    // The flag is written before the channel is raised, so listeners read the new state. The
    // switch does not count: one closing closes the gates whatever opened them.
    void ActivateGates();
    void DeactivateGates();
};

}  // namespace pw

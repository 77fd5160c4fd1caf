// Paces the interstitial adverts of one scene. After every restart of its timers (scene start,
// an answer from the hub to a request made here, a successfully watched rewarded advert) it
// refuses paced requests for 45 s and asks for an interstitial by itself after 180 s:
//
//   after a restart   0 s .. 45 s   requests dropped (not queued)
//                     45 s .. 180 s requests passed to the hub
//                     180 s         the in-game timer asks for "In Game Interstial"
//
// Every answer from the hub, whatever its status, restarts the timers. With no ad module
// subscribed the hub never answers, so after the in-game request the manager stays watchable
// and its timer does not fire again until something else calls ResetTimers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace pw {

class InterstialManager final : public Component {
public:
    inline static Ref<InterstialManager> instance;

    // InterstialTimer's argument only picks the kind of timer: above kInGameAbove it is the
    // in-game timer. The timers are started with these arguments; their waits are the fields.
    static constexpr float kInGameAbove = 170.0f;
    static constexpr float kCoolDownTimer = 45.0f;
    static constexpr float kInGameTimer = 180.0f;

    WaitForSeconds inGameWait{kInGameTimer};
    WaitForSeconds actionWait{kCoolDownTimer};

    void Awake() override { instance = this; }
    void Start() override;

    // Passes the request to the hub while watchable; otherwise drops it.
    void WatchInterstial(const std::string& _interstialName);
    // Above kInGameAbove: the in-game timer (waits inGameWait, then asks). Otherwise the cool-down
    // (waits actionWait, then allows requests). The argument picks the kind only.
    Routine InterstialTimer(float _time);
    // Stops every routine of this component, then starts the cool-down and the in-game timer.
    void ResetTimers();

    bool IsWatchable() const { return isWatchable; }

    void DescribeFields(FieldWriter& out) const override;

private:
    // The hub's answer to a request made here. It may arrive synchronously from inside the
    // in-game timer's own routine: stopping that routine then only marks it, and the scheduler
    // destroys it once it has returned to its wait.
    void OnInterstialWatched(const std::string& status, const std::string& argString, int32_t argInt);

    bool isWatchable = false;
};

}  // namespace pw

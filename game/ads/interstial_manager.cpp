#include "game/ads/interstial_manager.h"

#include "engine/core/field_writer.h"
#include "game/ads/interstial_placements.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

void InterstialManager::Start() {
    StartRoutine(InterstialTimer(kCoolDownTimer));
    StartRoutine(InterstialTimer(kInGameTimer));
}

void InterstialManager::WatchInterstial(const std::string& _interstialName) {
    if (!isWatchable) return;
    // The ad module may keep the callback past this scene (it survives scene loads): it holds
    // a handle, and an answer for a manager that is gone reaches nobody.
    const Ref<InterstialManager> self(this);
    OVMediation::ShowInterstial(
        [self](const std::string& status, const std::string& argString, int32_t argInt) {
            if (InterstialManager* manager = self.get()) manager->OnInterstialWatched(status, argString, argInt);
        },
        _interstialName, "", 0);
}

Routine InterstialManager::InterstialTimer(float _time) {
    isWatchable = false;
    if (_time > kInGameAbove) {
        co_await inGameWait;
        WatchInterstial(InterstialPlacements::kInGame);
    } else {
        co_await actionWait;
        isWatchable = true;
    }
}

void InterstialManager::ResetTimers() {
    StopAllRoutines();
    StartRoutine(InterstialTimer(kCoolDownTimer));
    StartRoutine(InterstialTimer(kInGameTimer));
}

void InterstialManager::OnInterstialWatched(const std::string& /*status*/, const std::string& /*argString*/,
                                            int32_t /*argInt*/) {
    ResetTimers();
}

void InterstialManager::DescribeFields(FieldWriter& out) const {
    out.Field("isWatchable", isWatchable);
    out.Field("inGameWait", inGameWait);
    out.Field("actionWait", actionWait);
}

}  // namespace pw

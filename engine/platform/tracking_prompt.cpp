/*
 * Combines a process-wide flag with the answer kept in PlayerPrefs to decide whether tracking is
 * allowed; the flag counts only while no answer is stored.
 */
#include "engine/platform/tracking_prompt.h"

#include "engine/platform/player_prefs.h"

namespace pw {

namespace {
bool& Asks() {
    static bool asks = false;
    return asks;
}
}  // namespace

bool TrackingPrompt::PlatformAsks() { return Asks(); }
void TrackingPrompt::SetPlatformAsks(bool asks) { Asks() = asks; }

TrackingStatus TrackingPrompt::Status() {
    const PlayerPrefs& prefs = PlayerPrefs::Current();
    if (!prefs.HasKey(kStoredKey)) return TrackingStatus::NotDetermined;
    // Answer writes 1 for yes and 2 for no; a stored value other than 1 reads as a refusal.
    return prefs.GetInt(kStoredKey) == 1 ? TrackingStatus::Authorized : TrackingStatus::Denied;
}

void TrackingPrompt::Answer(bool allowed) { PlayerPrefs::Current().SetInt(kStoredKey, allowed ? 1 : 2); }

bool TrackingPrompt::TrackingAllowed() {
    const TrackingStatus status = Status();
    if (status == TrackingStatus::Denied) return false;
    return status == TrackingStatus::Authorized || !PlatformAsks();
}

void TrackingPrompt::Reset() { Asks() = false; }

}  // namespace pw

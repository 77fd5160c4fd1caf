#include "engine/core/settings_flusher.h"

#include "engine/platform/player_prefs.h"

namespace pw {

void SettingsFlusher::EndOfFrame(double realtime) { PlayerPrefs::Current().FlushIfDue(realtime); }
void SettingsFlusher::SceneUnloading() { PlayerPrefs::Current().Flush(); }
void SettingsFlusher::AppPaused(bool) { PlayerPrefs::Current().Flush(); }
void SettingsFlusher::AppQuitting() { PlayerPrefs::Current().Flush(); }
// The runtime going away is the program ending: nothing changed may be lost.
SettingsFlusher::~SettingsFlusher() { PlayerPrefs::Current().Flush(); }

}  // namespace pw

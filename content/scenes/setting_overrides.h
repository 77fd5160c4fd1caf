// One-run overrides of settings and tuning fields from the command line: "Asset.field=value",
// e.g. "OVConsentSettings.geolocationUrl=http://127.0.0.1:8080/json",
// "OVDebugSettings.logEnabled=false" or "GameTuning.startingMoney=500". Every asset that is not
// saved with the player's progress may be overridden: the toolkit's settings (by short name) and
// the game's editor-only assets (GameTuning, RewardedOffers, PlatformSettings). Assets the game
// saves (upgrades, the board, levels) are refused, since an override would outlive the run.
//
// A value is taken as text for a text field; for other fields it is read as JSON (true, 12.5,
// [1,0,0,1]) and, failing that, as text (a colour as "FF8800").
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace pw::content {

// Applies every override to the run's assets, in order. On the first bad one (no '=' or '.',
// an unknown asset or field, a value of the wrong type) stops and says what was wrong in `error`.
bool ApplySettingOverrides(Runtime& runtime, const std::vector<std::string>& overrides, std::string& error);

// The same check before a run exists (so a bad override stops the program before a window
// opens): applies them to a scratch copy of the content's settings.
bool CheckSettingOverrides(const std::vector<std::string>& overrides, std::string& error);

}  // namespace pw::content

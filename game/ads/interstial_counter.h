// The paced interstitials that follow the player's actions (swipes of the plate, merges of
// dispensers) are asked for on every third action. The count is the caller's own field and
// starts at 0 with each scene.
#pragma once

#include <string>

namespace pw {

// Adds one action; on the third the count goes back to 0 and the scene's interstitial manager
// is asked for the placement. The count is reset even when the manager then drops the request
// (cooling down) or the scene has no manager.
void CountTowardsInterstial(int& count, const std::string& placement);

}  // namespace pw

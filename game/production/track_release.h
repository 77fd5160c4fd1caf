// Taking a kernel off its dispenser's track: from then on it is a free body that falls under
// physics. The track end does it over the plate; a kernel whose track was destroyed under it (a
// merge removed its dispenser while a gate copy, which the dispenser does not own, was still on
// it) is let go the same way where it is.
#pragma once

#include "engine/core/game_object.h"

namespace pw {

// Makes the body dynamic, stops and removes its path follower and puts it at the scene's root,
// keeping its world pose.
void ReleaseFromTrack(GameObject& body);

}  // namespace pw

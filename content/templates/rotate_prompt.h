// The prompt a landscape screen shows over every scene: a dark sheet with a phone turning upright
// and "Turn your phone upright to play" (see PortraitPrompt).
#pragma once

namespace pw::content {

void AddRotatePrompt();

}  // namespace pw::content

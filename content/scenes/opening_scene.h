// The opening scene (build index 0): the title card, shown for a moment at launch, then it hands
// over to the game scene. Objects that must live for the whole run (the publisher toolkit's
// modules) belong here too: this scene is built once per launch.
#pragma once

namespace pw::content {

void BuildOpeningScene();

}  // namespace pw::content

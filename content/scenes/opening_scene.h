// The opening scene (build index 0): shown for a moment at launch, then it hands over to the
// game scene.
#pragma once

namespace pw::content {

inline constexpr float kOpeningSeconds = 2.0f;

void BuildOpeningScene();

}  // namespace pw::content

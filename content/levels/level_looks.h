// The look of each level: the plate's colour, the slides' colour, a backdrop behind the machine
// and a pair of decorations at the plate's front corners.
#pragma once

#include "content/templates/production_templates.h"
#include "engine/core/game_object.h"

namespace pw::content {

// Dresses a level template's machine as level `level` (1-based; levels past the looks take the last).
void DressLevel(Transform& level, const machine::PlacedMachine& placed, int levelNumber);

}  // namespace pw::content

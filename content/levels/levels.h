// The level designs, registered as templates at "Levels/Level 1" ... "Levels/Level <kLevelCount>".
#pragma once

#include "engine/core/runtime.h"

namespace pw::content {

// Also the number of entries the level goals (LevelData.cornAmount) must have.
inline constexpr int kLevelCount = 10;

void RegisterLevelTemplates(Runtime& runtime);

}  // namespace pw::content

// The big corn the big-corn offer drops: a kinematic sphere that the offer grows and then lets
// fall, holding popped pieces that burst out of it a while later (BigCornController1). Its growth
// and burst times come from the offers' tuning.
#pragma once

#include "engine/core/runtime.h"
#include "game/foundation/game_assets.h"

namespace pw::content {

inline constexpr const char* kBigCornTemplate = "Effects/Big Corn";

// Registers the template; it reads the offers' tuning from the run's assets.
void RegisterBigCornTemplate(Runtime& runtime, GameAssets& game);

}  // namespace pw::content

// The field table of GameTuning.
#include "game/foundation/game_tuning.h"

namespace pw {

// Each key must match its name in the content data exactly; a key absent there leaves the default,
// such as 1 for gateFactor.
void GameTuning::Fields(FieldTable& table) {
    table.Field("rodMaxSpeed", rodMaxSpeed);
    table.Field("rodDecay", rodDecay);
    table.Field("startingMoney", startingMoney);
    table.Field("dailyBoostSeconds", dailyBoostSeconds);
    table.Field("dailyBoostMultiplier", dailyBoostMultiplier);
    table.Field("gateFactor", gateFactor);
    table.Field("speedMaxLevel", speedMaxLevel);
}

}  // namespace pw

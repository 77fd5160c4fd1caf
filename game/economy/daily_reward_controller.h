// The five rewards of the daily calendar, one timed routine each, and the templates they create.
// The routines are started by the DailyRewardManager and run on it, so they end with the panel.
//
//   day 1  a copy of rewardIncome at the world origin
//   day 2  a copy of chestIncome at the world origin, one frame later
//   day 3  incomeMultiplier boostedMultiplier for the wait `boost`, then 1 (pops pay by it, the
//          income label shows it); both set by the scene from the tuning data
//   day 4  a copy of cornReward where the template itself stands
//   day 5  nothing: the last card closes the row
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace pw {

class DailyRewardController final : public Component {
public:
    inline static Ref<DailyRewardController> instance;

    WaitForSeconds boost;
    int boostedMultiplier = 1;

    Ref<GameObject> rewardIncome;
    Ref<GameObject> chestIncome;
    Ref<GameObject> cornReward;
    int incomeMultiplier = 1;

    void Awake() override { instance = this; }

    Routine DayOneReward();
    Routine DayTwoReward();
    Routine DayThreeReward();
    Routine DayFourReward();
    Routine DayFiveReward();

    // The multiplier of the scene's controller, 1 when there is none.
    static int CurrentIncomeMultiplier();

    void DescribeFields(FieldWriter& out) const override;

private:
    // A copy of `original` at `position`, unrotated; a missing template is logged.
    void CreateCopy(const Ref<GameObject>& original, const char* field, bool atTemplatePosition);
};

}  // namespace pw

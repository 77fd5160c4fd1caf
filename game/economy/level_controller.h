// Level progress: the level label, the bar that advances with every piece collected into the box
// and the icon riding along it, and the win panel opened once the level's goal is reached.
//
// The goal and the label count every level passed (stored "Level"): after the last level template
// the looks start again from the first, the goals keep rising (LevelData::GoalFor).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/foundation/level_data.h"

namespace pw {

class RectTransform;
class Slider;
class Text;

class LevelController final : public Component {
public:
    // The icon's anchored x runs from kIconStartX at 0 % to kIconStartX + kIconTravel at 100 %.
    static constexpr float kIconTravel = 510.0f;
    static constexpr float kIconStartX = -285.0f;
    static constexpr float kIconY = -210.0f;
    static constexpr float kRestoreSeconds = 0.25f;
    static constexpr float kIconShrinkSeconds = 0.1f;
    static constexpr float kCheckDelay = 0.15f;
    static constexpr float kPanelDelay = 1.0f;

    Ref<GameObject> winCanvas;
    Ref<Slider> progressBar;  // 0 to 100
    Ref<RectTransform> popcornIcon;
    Ref<Text> levelText;
    LevelData* levelData = nullptr;

    void Start() override;
    // Bound to onCornCollected: `amount` is the level's running count, this piece included.
    void OnCornCollected(std::int32_t amount);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The level in play, 0-based, counting every level passed (not its template's index).
    std::int32_t level() const { return level_; }
    // The goal of the level in play; 0 when LevelData has none for it.
    float Goal() const;

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine LevelCheck(std::int32_t amount);
    void SaveProgress();

    std::int32_t level_ = 0;
    WaitForSeconds wait1{kPanelDelay};
    WaitForSeconds wait15{kCheckDelay};
};

}  // namespace pw

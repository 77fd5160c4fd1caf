/*
 * Turns the count of collected corn into a bar value and an icon position, and opens the win panel
 * once the count reaches the goal. Start fixes the level for the scene, loads the saved data and
 * eases the display to the restored progress. After that each collected piece moves the display
 * directly and starts its own delayed check. Progress is written back on pause and quit.
 */
#include "game/economy/level_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/number_text.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/stored_keys.h"

namespace pw {

void LevelController::Start() {
    level_ = std::max<std::int32_t>(0, PlayerPrefs::Current().GetInt(keys::kLevel));
    if (levelData) {
        if (SaveController* save = SaveController::instance.get()) save->LoadData(*levelData);
    } else {
        Log::Error("LevelController: no levelData; the level cannot be won");
    }
    // Widened to 64 bits before adding 1, so the largest stored level cannot overflow.
    if (Text* label = levelText.get())
        label->set_text("Level " + IntText(static_cast<std::int64_t>(PlayerPrefs::Current().GetInt(keys::kLevel)) + 1));

    if (!levelData || levelData->collectedCorn <= 0) return;
    const float goal = Goal();
    if (goal <= 0.0f) return;
    // With 50 of 200 collected, f is 0.25: the bar goes to 25 and the icon to 0.25 * 510 - 285 =
    // -157.5.
    const float f = static_cast<float>(levelData->collectedCorn) / goal;
    if (Slider* bar = progressBar.get()) ValueTo(*bar, f * 100.0f, kRestoreSeconds).SetEase(Ease::Linear);
    if (RectTransform* icon = popcornIcon.get()) AnchorXTo(*icon, f * kIconTravel + kIconStartX, kRestoreSeconds);
}

float LevelController::Goal() const {
    return levelData ? levelData->GoalFor(level_) : 0.0f;
}

void LevelController::OnCornCollected(std::int32_t amount) {
    if (!levelData) return;
    // Counted before the goal is looked up, so the piece is kept for saving even when the level
    // has no goal.
    levelData->collectedCorn += 1;
    const float goal = Goal();
    if (goal <= 0.0f) {
        Log::Error("LevelController: no goal for level " + std::to_string(level_ + 1) + "; the level cannot be won");
        return;
    }
    const float f = static_cast<float>(amount) / goal;
    if (Slider* bar = progressBar.get()) bar->set_value(f * 100.0f);
    if (RectTransform* icon = popcornIcon.get()) icon->set_anchoredPosition(Vec2(f * kIconTravel + kIconStartX, kIconY));
    StartRoutine(LevelCheck(amount));
}

Routine LevelController::LevelCheck(std::int32_t amount) {
    co_await wait15;
    // Reaching the goal exactly is enough: with a goal of 200, the check for 199 ends here and the
    // one for 200 goes on. A goal of 0 would let any count through, so OnCornCollected turns it
    // away first.
    if (Goal() > static_cast<float>(amount)) co_return;
    if (RectTransform* icon = popcornIcon.get()) ScaleTo(icon->transform(), 0.0f, kIconShrinkSeconds);
    co_await wait1;
    // Opens 0.15 + 1 seconds after the piece that met the goal, when the icon has long finished
    // shrinking.
    if (GameObject* panel = winCanvas.get()) panel->SetActive(true);
}

void LevelController::SaveProgress() {
    if (!levelData) return;
    if (SaveController* save = SaveController::instance.get()) save->SaveData(*levelData);
}

void LevelController::OnApplicationPause(bool /*paused*/) { SaveProgress(); }  // on pause and on resume
void LevelController::OnApplicationQuit() { SaveProgress(); }

void LevelController::DescribeFields(FieldWriter& out) const {
    out.Field("winCanvas", winCanvas);
    out.Field("progressBar", progressBar);
    out.Field("popcornIcon", popcornIcon);
    out.Field("levelText", levelText);
    out.Field("levelData", levelData);
    out.Field("level", level_);
    out.Field("wait1", wait1);
    out.Field("wait15", wait15);
}

}  // namespace pw

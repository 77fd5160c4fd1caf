/*
 * Keeps the panel's labels and the buttons' maxed flags in step with the stored money and the
 * upgrade assets. An upgrade starts UpgradeCheck, which waits for the end of the frame, sets the
 * isMax flags and raises onMoneyChanged; the buttons and labels bound to that channel then
 * refresh. HighlightButton is separate from this flow and keeps itself going through tween
 * completions.
 */
#include "game/economy/upgrade_manager.h"

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/pop_income.h"
#include "game/foundation/number_text.h"
#include "game/foundation/stored_keys.h"

namespace pw {

void UpgradeManager::Awake() {
    instance = this;
    PlayerPrefs& prefs = PlayerPrefs::Current();
    // A marker of its own decides this, not the balance, so a player who has spent down to 0 is
    // not granted the starting money again.
    if (prefs.GetInt(keys::kBeginning) == 0) {
        prefs.SetInt(keys::kBeginning, 1);
        prefs.SetInt(keys::kMoney, startingMoney);
    }
}

void UpgradeManager::Start() {
    if (onMoneyChanged) onMoneyChanged->Raise();
    // Called directly as well, so the labels are filled even when no channel is set.
    OnMoneyChanged();
    StartRoutine(UpgradeCheck());
}

void UpgradeManager::OnMoneyChanged() {
    if (Text* label = moneyText.get()) label->set_text(IntText(PlayerPrefs::Current().GetInt(keys::kMoney)));
    if (Text* label = incomeText.get()) {
        const float income = incomeData ? incomeData->value : 0.0f;
        // Without an income asset the base is 0. A value of 2 with a multiplier of 3 shows 6.
        label->set_text("+" + FloatText(income * PopIncomeMultiplier()) + "$/Pop");
    }
}

void UpgradeManager::RefreshIncomeLabel() {
    if (UpgradeManager* panel = instance.get()) panel->OnMoneyChanged();
}

void UpgradeManager::OnUpgradeMade() { StartRoutine(UpgradeCheck()); }

Routine UpgradeManager::UpgradeCheck() {
    co_await frameWait;
    // The arms and dispenser limits are exclusive and the speed limit inclusive: arms at level 7
    // can still be upgraded and are maxed at 8, while a speedMaxLevel of 5 is maxed at 5.
    if (UpgradeController* arms = legController.get(); arms && legData) arms->isMax = legData->level > kMaxLegLevel;
    if (UpgradeController* dispensers = dispenserController.get(); dispensers && dispenserData) {
        dispensers->isMax = dispenserData->level > kMaxDispenserLevel;
    }
    if (UpgradeController* speed = speedController.get(); speed && speedData) speed->isMax = speedData->level >= speedMaxLevel;
    // Raised after the flags are set, because the buttons read isMax when they handle it.
    if (onMoneyChanged) onMoneyChanged->Raise();
}

void UpgradeManager::PolicyLink() {
    if (!OpenUrl(privacyPolicyHost + kPrivacyPolicyPath)) {
        Log::Warning("UpgradeManager: the privacy-policy page could not be opened");
    }
}

void UpgradeManager::HighlightButton(RectTransform& button) {
    // Each cycle starts by coming back through this method, so hiding the button also ends a
    // running pulse. Showing it again does not resume the pulse; that takes a new call.
    if (!button.gameObject().activeInHierarchy()) return;
    // The chain holds handles: the button or this manager may be gone when a half ends. A tween
    // whose target (the button) is destroyed ends without its completion action; without the
    // manager the cycle under way still returns the button to its size, and no new one starts.
    const Ref<RectTransform> target(button);
    const Ref<UpgradeManager> self(*this);
    ScaleTo(button.transform(), Vec3(kPulseScale, kPulseScale, 0.0f), kPulseHalfSeconds)
        .SetId(TweenId(button))
        .OnComplete([target, self] {
            if (!target) return;
            ScaleTo(target->transform(), Vec3(1.0f, 1.0f, 0.0f), kPulseHalfSeconds)
                .SetId(TweenId(*target))
                .OnComplete([target, self] {
                    if (target && self) self->HighlightButton(*target);
                });
        });
}

void UpgradeManager::DescribeFields(FieldWriter& out) const {
    out.Field("legController", legController);
    out.Field("dispenserController", dispenserController);
    out.Field("dispenserData", dispenserData);
    out.Field("legData", legData);
    out.Field("speedController", speedController);
    out.Field("speedData", speedData);
    out.Field("speedMaxLevel", speedMaxLevel);
    out.Field("incomeData", incomeData);
    out.Field("incomeText", incomeText);
    out.Field("moneyText", moneyText);
    out.Field("onMoneyChanged", onMoneyChanged);
    out.Field("startingMoney", startingMoney);
}

}  // namespace pw

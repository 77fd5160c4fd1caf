/*
 * Drives one upgrade button from three inputs: the stored money, the asset's cost and the isMax
 * flag set from outside. OnMoneyChanged picks the state and is run again after each change of
 * balance. A press enters Upgrade, which either buys (UpgradeActions, then SpendMoney, which
 * raises onMoneyChanged) or, while isAdd_ is set, asks for an advert whose answer arrives in
 * OnAdWatched. isAdActivated_ marks a grey-out or offer under way, so that repeated money changes
 * do not start another.
 */
#include "game/economy/upgrade_controller.h"

#include <limits>

#include "engine/core/field_writer.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/interstial_manager.h"
#include "game/economy/merge_manager.h"
#include "game/foundation/cost_math.h"
#include "game/foundation/number_text.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/stored_keys.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

namespace {
constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::int32_t StoredMoney() { return PlayerPrefs::Current().GetInt(keys::kMoney); }
}  // namespace

void UpgradeController::Awake() {
    if (Button* found = gameObject().GetComponent<Button>()) button_ = Ref<Button>(found);
}

// Const to callers, as only the cached handle is written. Returns null while the object has no
// Button.
Button* UpgradeController::button() const {
    if (!button_) {
        // Added after this component: found on first use instead.
        if (Button* found = gameObject().GetComponent<Button>()) const_cast<Ref<Button>&>(button_) = Ref<Button>(found);
    }
    return button_.get();
}

// The asset is loaded before the state is worked out, so the stored money is compared with the
// saved cost and listeners of onUpgradeMade read the saved value. Without a save controller the
// button still works on the values in memory.
void UpgradeController::Start() {
    if (data) {
        if (SaveController* save = SaveController::instance.get()) {
            save->LoadData(*data);
        } else {
            Log::Error("UpgradeController '" + gameObject().name() + "': no save controller; the asset keeps its values in memory");
        }
    } else {
        Log::Error("UpgradeController '" + gameObject().name() + "': no data asset; the button stays as built");
        return;
    }
    OnMoneyChanged();
    if (onUpgradeMade) onUpgradeMade->Raise();
}

void UpgradeController::OnApplicationPause(bool /*paused*/) { SaveAsset(); }
void UpgradeController::OnApplicationQuit() { SaveAsset(); }

void UpgradeController::SaveAsset() {
    if (!data) return;
    if (SaveController* save = SaveController::instance.get()) save->SaveData(*data);
}

void UpgradeController::SetPressable(bool pressable) {
    if (Button* b = button()) b->interactable = pressable;
    if (Image* image = buttonImage.get()) image->set_color(pressable ? kWhite : disabledColor);
    if (GameObject* shade = shadeImage.get()) shade->SetActive(pressable);
}

void UpgradeController::ShowCost() {
    if (Text* label = costText.get()) label->set_text("$" + IntText(data ? data->cost : 0));
}

void UpgradeController::OnMoneyChanged() {
    if (!data) return;
    // Tested before the money, so a maxed upgrade is never sold or offered for an advert, however
    // large the balance.
    if (isMax) {
        SetPressable(false);
        if (Text* label = costText.get()) label->set_text(kMaxLabel);
    } else if (StoredMoney() >= data->cost) {
        SetPressable(true);
        ShowCost();
    } else {
        // Leaves a grey-out or an offer already under way alone.
        StartRoutine(ActivateAdButton());
        // Must leave before the reset below, whose StopAllRoutines would cancel the wait that has
        // just been started.
        return;
    }
    // The flags and the routine are reset together. A flag left set would block the next grey-out,
    // and a routine left running would turn an affordable button into a free offer.
    isAdd_ = false;
    if (GameObject* icon = adIcon.get()) icon->SetActive(false);
    isAdActivated_ = false;
    StopAllRoutines();  // cancels a pending advert offer
}

Routine UpgradeController::ActivateAdButton() {
    if (isAdActivated_) co_return;
    isAdActivated_ = true;
    SetPressable(false);
    ShowCost();
    if (GameObject* icon = adIcon.get()) icon->SetActive(false);  // a greyed button shows no icon
    // Can still be true here: an advert that did not succeed clears only isAdActivated_, so the
    // offer stays until this grey-out replaces it.
    isAdd_ = false;
    co_await wait;
    // Read after the wait, so a change made during the two seconds counts. When offers are not
    // allowed, isAdActivated_ stays set and the button remains grey until OnMoneyChanged finds it
    // affordable or maxed.
    if (!isAdable) co_return;
    SetPressable(true);
    if (Text* label = costText.get()) label->set_text(kFreeLabel);
    if (GameObject* icon = adIcon.get()) icon->SetActive(true);
    isAdd_ = true;
}

void UpgradeController::Upgrade() {
    if (isAdd_) {
        WatchAd();
        return;
    }
    if (!data) return;
    if (isMax || StoredMoney() < data->cost) {
        Log::Warning("UpgradeController '" + gameObject().name() + "': purchase refused, the upgrade is maxed or unaffordable");
        return;
    }
    // Copied before UpgradeActions raises onUpgradeMade, so nothing a listener does to the asset
    // can alter the price of this purchase.
    const std::int32_t cost = data->cost;
    UpgradeActions();
    SpendMoney(cost);
}

// Leaves the cost alone; only SpendMoney raises it. A step taken without payment therefore does
// not make the next purchase dearer.
void UpgradeController::UpgradeActions() {
    if (!data) return;
    data->value += data->valueIncrease;
    data->level += 1;
    if (onUpgradeMade) onUpgradeMade->Raise();
}

// Needs a non-null data, which Upgrade has checked.
void UpgradeController::SpendMoney(std::int32_t cost) {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    // Worked out in 64 bits so the subtraction cannot overflow before the clamp. A balance of 100
    // and a cost of 60 store 40.
    const std::int64_t left = static_cast<std::int64_t>(prefs.GetInt(keys::kMoney)) - cost;
    prefs.SetInt(keys::kMoney, static_cast<std::int32_t>(std::max<std::int64_t>(left, std::numeric_limits<std::int32_t>::min())));
    data->cost = NextCost(data->cost, data->costMultiplier);
    // Raised last, when balance and price are both new, so this button is judged against the price
    // of its next step.
    if (onMoneyChanged) onMoneyChanged->Raise();
}

void UpgradeController::WatchAd() {
    if (adRequest_.pending()) return;  // this button's advert is on its way already: one advert, one reward
    // The ad module outlives this scene and may answer after the button is gone: the callback
    // holds a handle, and an answer for a destroyed button reaches nobody.
    const Ref<UpgradeController> self(this);
    OVMediation::ShowRewarded(
        [self, request = adRequest_.Begin()](const std::string& status, const std::string& strArgs,
                                             std::int32_t earnedCoins) {
            static_cast<void>(request);  // held, not read: see PendingAdRequest
            if (UpgradeController* controller = self.get()) controller->OnAdWatched(status, strArgs, earnedCoins);
        },
        gameObject().name(), kAdArgument, kAdArgumentNumber);
}

void UpgradeController::OnAdWatched(const std::string& status, const std::string& /*strArgs*/,
                                    std::int32_t /*earnedCoins*/) {
    isAdActivated_ = false;
    if (status != OVAdStatus::kSuccess) return;
    // Cleared before the rewards run, because SpawnActions does nothing while isAdd_ is set and a
    // reward bound to it would be lost.
    isAdd_ = false;
    if (InterstialManager* pacing = InterstialManager::instance.get()) pacing->ResetTimers();
    // A rewardCount of 3 runs the whole response list three times; zero or a negative count runs
    // nothing.
    for (std::int32_t i = 0; i < rewardCount; ++i) onAdWatched.Invoke();
}

void UpgradeController::SpawnActions() {
    if (isAdd_) return;
    if (MergeManager* board = MergeManager::instance.get()) {
        board->SpawnActions(0, false);
    } else {
        Log::Error("UpgradeController '" + gameObject().name() + "': no merge board to place a dispenser on");
    }
}

// A target named "Arms" with id 12 gives "Arms (12)Punch".
std::string UpgradeController::PunchId(const RectTransform& target) {
    // Name and serial: two buttons that share a name still punch independently.
    return target.gameObject().name() + " (" + std::to_string(target.id()) + ")Punch";
}

void UpgradeController::PunchButton(Ref<RectTransform> target) {
    if (const RectTransform* running = target.get()) TweenSystem::Get().Kill(TweenId(PunchId(*running)));
    Transform& scaled = transform();
    // A killed punch can leave the scale part-way. Starting again from 1 keeps quick presses from
    // shrinking the button step by step.
    scaled.SetLocalScale(Vec3(1.0f));
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    PunchScale(scaled, Vec3(-0.1f), kPunchSeconds, kPunchVibrato, kPunchElasticity)
        .SetId(TweenId(own ? PunchId(*own) : gameObject().name() + "Punch"));
}

void UpgradeController::DescribeFields(FieldWriter& out) const {
    out.Field("button", button_);
    out.Field("isAdd", isAdd_);
    out.Field("isAdActivated", isAdActivated_);
    out.Field("isMax", isMax);
    out.Field("isAdable", isAdable);
    out.Field("rewardCount", rewardCount);
    out.Field("disabledColor", disabledColor);
    out.Field("costText", costText);
    out.Field("adIcon", adIcon);
    out.Field("buttonImage", buttonImage);
    out.Field("shadeImage", shadeImage);
    out.Field("data", data);
    out.Field("onMoneyChanged", onMoneyChanged);
    out.Field("onUpgradeMade", onUpgradeMade);
    out.Field("onAdWatched", onAdWatched);
    out.Field("wait", wait);
}

}  // namespace pw

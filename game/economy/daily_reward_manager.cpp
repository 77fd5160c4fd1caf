/*
 * Shows the calendar panel once the day check passes, then turns a claim into a marked card, a
 * started reward and a raised stored count. Start runs the check at once or leaves it to
 * ConsentEnded. The check and the claim share ClaimActions, which only animates a card: the check
 * replays it for cards already taken, the claim plays it for the new one. The stored count picks
 * both card and reward, so a claim must finish reading it before raising it.
 */
#include "game/economy/daily_reward_manager.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/daily_reward_controller.h"
#include "game/foundation/stored_keys.h"
#include "sdk/consent/ov_tracking_autorization.h"

namespace pw {

// The remainder wraps the running count onto the row: 4 gives the last card, 5 gives card 0 again
// and 7 gives card 2.
int DailyRewardManager::CardOf(int claimed) {
    // A negative count (a hand-edited store) counts as a fresh row rather than indexing out.
    return claimed <= 0 ? 0 : claimed % kRewardCount;
}

void DailyRewardManager::Start() {
    if (!OVTrackingAutorization::IsSequenceRunning()) {
        RewardCheck();
        return;
    }
    // The hub outlives the scene: the handle keeps a late end from reaching a manager that is gone.
    const Ref<DailyRewardManager> self(this);
    consentWait_ = OVScopedSubscription(OVTrackingAutorization::OnInitialized,
                                        OVTrackingAutorization::OnInitialized.Subscribe([self] {
                                            if (DailyRewardManager* manager = self.get()) manager->ConsentEnded();
                                        }));
}

void DailyRewardManager::OnDestroy() { consentWait_.Reset(); }

void DailyRewardManager::ConsentEnded() {
    // The wait is dropped before the check, so the check runs once for this wait and
    // DescribeFields no longer reports it.
    consentWait_.Reset();
    RewardCheck();
}

void DailyRewardManager::RewardCheck() {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    const int today = LocalClock::Now().day;
    if (today == prefs.GetInt(keys::kDay)) return;

    if (CanvasGroup* group = rewardCanvas.get()) {
        group->interactable = true;
        FadeTo(*group, 1.0f, kFadeSeconds);
    } else {
        Log::Error("DailyRewardManager: no rewardCanvas; the calendar cannot be shown");
    }
    prefs.SetInt(keys::kDay, today);
    // Only the cards of the current row: a finished row leaves a fresh one.
    const int marked = CardOf(prefs.GetInt(keys::kRewardIndex));
    // With a stored count of 7, CardOf gives 2 and cards 0 and 1 are marked; with 5 it gives 0 and
    // none are.
    for (int i = 0; i < marked; ++i) ClaimActions(i);
}

void DailyRewardManager::Claim() { StartRoutine(ClaimButton()); }

Routine DailyRewardManager::ClaimButton() {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    const int claimed = prefs.GetInt(keys::kRewardIndex);
    const int index = CardOf(claimed);
    if (CanvasGroup* group = rewardCanvas.get()) group->interactable = false;
    if (onDailyRewardClaimed) onDailyRewardClaimed->Raise(static_cast<float>(index));
    ClaimActions(index);
    GiveRewards();
    // Stored after GiveRewards, which reads the count again to choose the reward; raised earlier,
    // it would grant the next card's. Stored before the first wait, so a routine cut short while
    // the panel closes still leaves the claim recorded. A negative count was claimed as card 0, so
    // it continues at 1.
    prefs.SetInt(keys::kRewardIndex, claimed < 0 ? 1 : claimed + 1);

    // The seal needs 0.2 + 0.2 seconds to turn, so the mark is complete well before the 1 second
    // delay ends and the fade begins.
    co_await closeDelay;
    if (CanvasGroup* group = rewardCanvas.get()) FadeTo(*group, 0.0f, kFadeSeconds);
    co_await fadeOut;
}

void DailyRewardManager::ClaimActions(int index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. A
    // card that cannot be marked is only logged; ClaimButton goes on to the reward.
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size() || !rewards[static_cast<std::size_t>(index)]) {
        Log::Error("DailyRewardManager: no card " + std::to_string(index));
        return;
    }
    Transform& card = *rewards[static_cast<std::size_t>(index)];
    if (card.childCount() < 2) {
        Log::Error("DailyRewardManager: card " + std::to_string(index) + " lacks its two images");
        return;
    }
    Transform& background = card.GetChild(0);
    Transform& seal = card.GetChild(1);
    // Handles: the card may be gone before the first half of a move completes.
    const Ref<Transform> backgroundRef(background);
    const Ref<Transform> sealRef(seal);
    // Copied into the callback, so the swap does not reach back into the manager.
    const std::string sprite = claimedImage;

    // The colour changes while the background is at zero scale, so the switch itself is not seen.
    ScaleTo(background, 0.0f, kMarkSeconds).OnComplete([backgroundRef] {
        Transform* live = backgroundRef.get();
        if (!live) return;
        if (Image* image = live->gameObject().GetComponent<Image>()) image->set_color(kClaimedColor);
        ScaleTo(*live, 1.0f, kMarkSeconds);
    });
    ScaleTo(seal, 0.0f, kSealSeconds);
    // Shrink and half turn last equally long, so the sprite is swapped when the seal has no size.
    // The second half goes on from -180 to -360 degrees, which leaves the seal upright.
    RotateTo(seal, Vec3(0.0f, 0.0f, -180.0f), kSealSeconds).SetEase(Ease::Linear).OnComplete([sealRef, sprite] {
        Transform* live = sealRef.get();
        if (!live) return;
        if (Image* image = live->gameObject().GetComponent<Image>()) image->sprite = sprite;
        ScaleTo(*live, 1.0f, kSealSeconds);
        RotateTo(*live, Vec3(0.0f, 0.0f, -360.0f), kSealSeconds);
    });
}

void DailyRewardManager::GiveRewards() {
    DailyRewardController* controller = DailyRewardController::instance.get();
    if (!controller) {
        Log::Error("DailyRewardManager: no DailyRewardController in the scene; the reward is lost");
        return;
    }
    switch (CardOf(PlayerPrefs::Current().GetInt(keys::kRewardIndex))) {
        case 0: StartRoutine(controller->DayOneReward()); break;
        case 1: StartRoutine(controller->DayTwoReward()); break;
        case 2: StartRoutine(controller->DayThreeReward()); break;
        case 3: StartRoutine(controller->DayFourReward()); break;
        // CardOf yields 0 to 4, so this is the fifth card.
        default: StartRoutine(controller->DayFiveReward()); break;
    }
}

void DailyRewardManager::DescribeFields(FieldWriter& out) const {
    out.Field("rewardCanvas", rewardCanvas);
    out.Field("onDailyRewardClaimed", onDailyRewardClaimed);
    out.Field("rewards", rewards);
    out.Field("claimedImage", claimedImage);
    out.Field("waitingForConsent", static_cast<bool>(consentWait_));
}

}  // namespace pw

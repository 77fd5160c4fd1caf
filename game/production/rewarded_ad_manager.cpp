// The rewarded offers, their boosts and the x-gate switch.
#include "game/production/rewarded_ad_manager.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/g_manager.h"
#include "game/production/rod.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

// Set in Awake so that dispensers can read the gate flag in their Start; they also cope with it
// being empty.
Ref<RewardedAdManager> RewardedAdManager::instance;

namespace {

constexpr float kNeutral = 1.0f;

// An unassigned or vanished object is skipped, so a scene may leave out an offer button.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.get()) go->SetActive(active);
}

// The shared values the boosts write. The label shows the new income per pop at once instead of
// at the next payout.
void SetMoneyMultiplier(float multiplier) {
    if (GManager* game = GManager::instance.get()) game->moneyMultiplier = multiplier;
    UpgradeManager::RefreshIncomeLabel();
}
void SetRodSpeedup(float speedup) {
    if (Rod* rod = Rod::instance.get()) rod->Speedup = speedup;
}

}  // namespace

void RewardedAdManager::Start() {
    if (!offerData) return;
    const RewardedOfferData& data = *offerData;
    // The waits are filled before any routine starts, because the routines await these members.
    bigCornOfferWait = WaitForSeconds(data.bigCornOfferDelay);
    bigCornShownWait = WaitForSeconds(data.bigCornOfferShown);
    feverOfferWait = WaitForSeconds(data.feverOfferDelay);
    xRewardOfferWait = WaitForSeconds(data.xRewardOfferDelay);
    feverWait = WaitForSeconds(data.feverSeconds);
    speedWait = WaitForSeconds(data.speedRewardSeconds);
    seedWait = WaitForSeconds(data.seedRewardSeconds);
    incomeWait = WaitForSeconds(data.incomeRewardSeconds);

    OVMediation::ShowBanner();
    StartRoutine(SpawnBigCornButton());
    StartRoutine(SpawnXRewards());
    StartRoutine(SpawnFeverReward());
}

Routine RewardedAdManager::SpawnBigCornButton() {
    co_await bigCornOfferWait;
    SetActive(bigCornButton, true);
    co_await bigCornShownWait;
    SetActive(bigCornButton, false);
}

Routine RewardedAdManager::SpawnFeverReward() {
    co_await feverOfferWait;
    SetActive(feverButton, true);
}

Routine RewardedAdManager::SpawnXRewards() {
    co_await xRewardOfferWait;
    const int index = Random::Engine().Range(0, kXRewardKinds);
    // Guards against a list shorter than three as well as an empty slot: with two entries, a draw
    // of 2 gives null.
    Transform* offer = index < static_cast<int>(xRewards.size()) ? xRewards[index].get() : nullptr;
    if (!offer) {
        Log::Error("RewardedAdManager: x-reward offer " + std::to_string(index) +
                   " is missing; no x reward is offered in this scene");
        // Ends the chain of x offers, since the next timer is started only by an x-reward effect
        // running out.
        co_return;
    }
    offer->gameObject().SetActive(true);
}

// The next offer is timed from the claim itself, whereas the fever and x-reward offers wait for
// their effect to end.
void RewardedAdManager::BigCornReward() {
    SetActive(bigCornButton, false);
    // The timer of the offer just claimed still runs to its hiding step, long before the next
    // offer shows.
    StartRoutine(SpawnBigCornButton());
    SpawnBigCorns();
}

void RewardedAdManager::SpawnBigCorns() {
    const GameObject* original = bigCorn.get();
    if (!original) {
        Log::Error("RewardedAdManager: no big corn template; the big-corn reward drops nothing");
        return;
    }
    // Without offerData both scales are 1 and growth takes 0 s, so the reward still drops corn.
    const float overshoot = offerData ? offerData->bigCornOvershootScale : kNeutral;
    const float size = offerData ? offerData->bigCornScale : kNeutral;
    const float grow = offerData ? offerData->bigCornGrowSeconds : 0.0f;
    Runtime& runtime = Runtime::Current();
    for (const Ref<Transform>& point : bigCornSpawnPoints) {
        const Transform* at = point.get();
        if (!at) continue;
        GameObject& corn = runtime.Instantiate(*original, at->position(), QuatIdentity());
        // Starts from nothing, so the first tween grows the corn from zero to the overshoot scale.
        corn.transform().SetLocalScale(Vec3(0.0f));
        // Grows past its size, settles, then falls under physics.
        const Ref<GameObject> dropped(corn);
        // Each stage lasts `grow` seconds, so 0.3 s with scales 1.2 and 1 means 1.2 at 0.3 s and 1
        // at 0.6 s, when the body is released. The lambdas copy the numbers because this function
        // has returned by the time they run.
        ScaleTo(corn.transform(), overshoot, grow).SetEase(Ease::Linear).OnComplete([dropped, size, grow] {
            // The corn can be destroyed while it is still growing, so the Ref is tested again at
            // each stage.
            if (!dropped) return;
            ScaleTo(dropped->transform(), size, grow).SetEase(Ease::Linear).OnComplete([dropped] {
                if (!dropped) return;
                // Clearing the flag only at the end keeps a kinematic corn hanging at its spawn
                // point until it has settled.
                if (Rigidbody* body = dropped->GetComponent<Rigidbody>()) body->set_isKinematic(false);
            });
        });
    }
}

// These four only start a routine and return at once. None of them stops an effect already
// running, so effects may overlap.
void RewardedAdManager::FeverButton(float _multiplier) { StartRoutine(FeverActions(_multiplier)); }
void RewardedAdManager::SpeedRewardButton() { StartRoutine(SpeedRewardActions()); }
void RewardedAdManager::SeedRewardButton() { StartRoutine(SeedRewardActions()); }
void RewardedAdManager::IncomeRewardButton(float _multiplier) { StartRoutine(IncomeRewardActions(_multiplier)); }

// Writes all three boosts and later resets all three. If a 20 s income reward is claimed at 0 s
// and a 30 s fever at 10 s, the multiplier drops to 1 at 20 s, while the fever's rod boost and
// gates last until 40 s.
Routine RewardedAdManager::FeverActions(float _multiplier) {
    SetMoneyMultiplier(_multiplier);
    SetRodSpeedup(offerData ? offerData->rodSpeedup : kNeutral);
    ActivateGates();
    co_await feverWait;
    // Started after the wait, so the delay before the next fever offer counts from the end of this
    // one.
    StartRoutine(SpawnFeverReward());
    SetMoneyMultiplier(kNeutral);
    SetRodSpeedup(kNeutral);
    DeactivateGates();
}

Routine RewardedAdManager::SpeedRewardActions() {
    SetRodSpeedup(offerData ? offerData->rodSpeedup : kNeutral);
    co_await speedWait;
    // Draws afresh among all three kinds, so the same reward may be offered twice running.
    StartRoutine(SpawnXRewards());
    SetRodSpeedup(kNeutral);
}

Routine RewardedAdManager::SeedRewardActions() {
    ActivateGates();
    co_await seedWait;
    StartRoutine(SpawnXRewards());
    // Closes the gates even if a fever that opened them is still running.
    DeactivateGates();
}

Routine RewardedAdManager::IncomeRewardActions(float _multiplier) {
    SetMoneyMultiplier(_multiplier);
    co_await incomeWait;
    StartRoutine(SpawnXRewards());
    SetMoneyMultiplier(kNeutral);
}

void RewardedAdManager::ActivateGates() {
    isGateActivated = true;
    // The channel is optional: without one the flag still changes, and dispensers that start later
    // pick it up.
    if (onGateActivated) onGateActivated->Raise();
}

void RewardedAdManager::DeactivateGates() {
    isGateActivated = false;
    if (onGateDeactivated) onGateDeactivated->Raise();
}

// The waits are left out because Start rebuilds them from offerData.
void RewardedAdManager::DescribeFields(FieldWriter& out) const {
    out.Field("onGateActivated", onGateActivated);
    out.Field("onGateDeactivated", onGateDeactivated);
    out.Field("bigCorn", bigCorn);
    out.Field("bigCornButton", bigCornButton);
    out.Field("feverButton", feverButton);
    out.Field("xRewards", xRewards);
    out.Field("bigCornSpawnPoints", bigCornSpawnPoints);
    out.Field("isGateActivated", isGateActivated);
    out.Field("offerData", offerData);
}

}  // namespace pw

// The rewarded offers of the scene and the boosts they grant, and the x-gate switch those boosts
// open. One per scene; the offer buttons' AdControllers run its public actions once a rewarded
// advert has paid out.
//
// Offer timers (all from scene start, delays from offerData):
//   SpawnBigCornButton  wait; show the big-corn offer; wait; hide it. Again after every claim
//                       only, so an offer left unclaimed does not come back in this scene.
//   SpawnFeverReward    wait; show the fever offer until it is claimed. Again after each fever.
//   SpawnXRewards       wait; show one of the first three xRewards, drawn at random, until it is
//                       claimed. Again after each x-reward effect ends, so an unclaimed offer
//                       holds back all further ones.
// Effects, each one routine: at its start it writes its boost into the shared value, at its end
// the neutral value, whatever else runs meanwhile. Boosts replace one another and never stack:
// a fever ending during a speed reward ends that speed-up too.
//   fever   moneyMultiplier = m, Rod.Speedup, gates open     speed   Rod.Speedup
//   seed    gates open                                       income  moneyMultiplier = m
// Dispensers on the board hear the gate channels; dispensers created later read isGateActivated
// before their first frame. The flag is written before a channel is raised, so listeners read
// the new state; the switch does not count openings.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/rewarded_offer_data.h"

namespace pw {

class RewardedAdManager : public Component {
public:
    static Ref<RewardedAdManager> instance;
    // The x-reward offers drawn from: entries 0, 1 and 2.
    static constexpr int kXRewardKinds = 3;

    VoidEvent* onGateActivated = nullptr;
    VoidEvent* onGateDeactivated = nullptr;
    Ref<GameObject> bigCorn;  // the template a big-corn claim drops, one per spawn point
    Ref<GameObject> bigCornButton;
    Ref<GameObject> feverButton;
    std::vector<Ref<Transform>> xRewards;
    std::vector<Ref<Transform>> bigCornSpawnPoints;
    bool isGateActivated = false;
    // Timers and boosts. Without it the manager is the gate switch only: no offers, no banner.
    const RewardedOfferData* offerData = nullptr;

    void Awake() override { instance = this; }
    // Asks for the banner, then starts the three offer timers.
    void Start() override;

    // The offers' rewards, bound in the scene as the onAdWatched responses of their buttons.
    void BigCornReward();
    void FeverButton(float _multiplier);
    void SpeedRewardButton();
    void SeedRewardButton();
    void IncomeRewardButton(float _multiplier);

    Routine SpawnBigCornButton();
    Routine SpawnFeverReward();
    Routine SpawnXRewards();
    Routine FeverActions(float _multiplier);
    Routine SpeedRewardActions();
    Routine SeedRewardActions();
    Routine IncomeRewardActions(float _multiplier);

    void ActivateGates();
    void DeactivateGates();

    void DescribeFields(FieldWriter& out) const override;

private:
    void SpawnBigCorns();

    WaitForSeconds bigCornOfferWait, bigCornShownWait, feverOfferWait, xRewardOfferWait;
    WaitForSeconds feverWait, speedWait, seedWait, incomeWait;
};

}  // namespace pw

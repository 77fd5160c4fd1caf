// The daily calendar panel: on the first scene start of a new day of the month it fades in with
// the cards of the rewards already claimed marked; its claim button takes the next reward in the
// row, marks that card, grants it and fades the panel out.
//
// Progress is the stored "RewardIndex" (rewards claimed so far, never reset) and "Day" (the day of
// the month the panel was last shown, stored as it is shown, so it comes once a day claimed or
// not). Once the row of kRewardCount is done the calendar starts a new row: the card and reward
// of a claim are the stored count modulo kRewardCount.
//
// The consent questions come first: while the toolkit's consent sequence is still under way at
// scene start (a first launch, where the tracking prompt or the GDPR panel may be up), the daily
// check waits for the sequence's end, so the player never has the calendar and a consent panel
// on screen at once. "Day" is stored only when the calendar really shows.
//
// Claim() itself takes a reward every time it is called. The panel's own press is one per
// showing: a claim makes the panel's group non-interactable, so a double tap on the button
// cannot take tomorrow's reward today.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "game/foundation/event_channels.h"
#include "sdk/tools/ov_event.h"

namespace pw {

class CanvasGroup;

class DailyRewardManager final : public Component {
public:
    static constexpr int kRewardCount = 5;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kCloseDelay = 1.0f;
    static constexpr float kMarkSeconds = 0.1f;        // the background's shrink and regrowth
    static constexpr float kSealSeconds = 0.2f;        // the seal's turn and regrowth
    static constexpr Vec4 kClaimedColor{0.0f, 1.0f, 0.0f, 1.0f};

    Ref<CanvasGroup> rewardCanvas;
    FloatEvent* onDailyRewardClaimed = nullptr;
    // One card per day in day order; child 0 (the background) and child 1 (the seal) carry images.
    std::vector<Ref<Transform>> rewards;
    std::string claimedImage;

    // The daily check, now or at the end of a consent sequence still under way.
    void Start() override;
    void OnDestroy() override;

    // Bound to the panel's claim button.
    void Claim();

    // The card (and reward) of the claim that takes the reward count to `claimed` + 1.
    static int CardOf(int claimed);

    void DescribeFields(FieldWriter& out) const override;

private:
    Routine ClaimButton();
    void RewardCheck();
    void ClaimActions(int index);
    void GiveRewards();
    void ConsentEnded();

    WaitForSeconds closeDelay{kCloseDelay};
    WaitForSeconds fadeOut{kFadeSeconds};
    OVSubscription consentWait_;
};

}  // namespace pw

// The button of one rewarded offer. A tap asks the mediation hub for a rewarded advert placed
// under the offer's object name; only a "success" answer grants the offer (runs onAdWatched),
// restarts the interstitial pacing and, except on the big-corn offer, starts the countdown: the
// fill runs from empty to full over rewardTime while the button takes no taps, then the offer
// hides. Any other answer, or none (no ad module), leaves the offer as it is, to be tapped again.
//
// One advert, one reward: a tap while this offer's request is still pending at the ad module
// (asked, not yet answered) does nothing (see PendingAdRequest).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"
#include "engine/routine/routine.h"
#include "game/ads/pending_ad_request.h"

namespace pw {

class Button;
class Image;
class Text;

class AdController : public Component {
public:
    ResponseList<> onAdWatched;  // the offer's reward, bound in the scene
    Ref<Image> plainImage;       // the countdown fill
    float rewardTime = 0.0f;     // seconds of countdown after a successful advert
    Ref<Button> button;
    bool isBigCorn = false;      // no countdown: the manager hides the big-corn offer itself
    // While the countdown runs the offer looks running: the advert badge hides and the caption
    // reads the offer's name over the seconds left ("FEVER\n12s"); both come back after.
    Ref<GameObject> adBadge;
    Ref<Text> caption;

    // Builds the countdown's wait from rewardTime.
    void Start() override;
    void Update() override;
    bool counting() const { return countdownLeft_ > 0.0f; }

    // Bound to the button's click.
    void WatchAd();
    // The hub's answer; strArgs and earnedCoins are not used.
    void OnAdWatched(const std::string& status, const std::string& strArgs, std::int32_t earnedCoins);
    Routine RespawnActions();

    // A request of this offer is held by the ad module, awaiting its outcome.
    bool requestPending() const { return pendingRequest_.pending(); }

    void DescribeFields(FieldWriter& out) const override;

private:
    WaitForSeconds wait;
    PendingAdRequest pendingRequest_;
    bool advertShown_ = false;  // this request's advert came on screen
    float countdownLeft_ = 0.0f;
    std::string idleCaption_;
};

}  // namespace pw

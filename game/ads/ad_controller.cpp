#include "game/ads/ad_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/notice.h"
#include "game/ads/interstial_manager.h"
#include "game/ads/rewarded_arguments.h"
#include "sdk/ads/ov_ad_texts.h"
#include "sdk/ads/ov_mediation.h"

namespace pw {

void AdController::Start() { wait = WaitForSeconds(rewardTime); }

void AdController::Update() {
    if (countdownLeft_ <= 0.0f) return;
    countdownLeft_ -= Time::deltaTime();
    if (Text* label = caption.get()) {
        const std::string name = idleCaption_.substr(0, idleCaption_.find('\n'));
        label->set_text(name + "\n" + std::to_string(static_cast<int>(std::ceil(std::max(countdownLeft_, 0.0f)))) + "s");
    }
}

void AdController::WatchAd() {
    if (requestPending()) return;  // this offer's advert is on its way already: one advert, one reward
    advertShown_ = false;
    // The ad module outlives the scene and may answer after this offer is gone: the callback
    // holds a handle, and an answer for an offer that is gone grants nothing.
    const Ref<AdController> self(this);
    OVMediation::ShowRewarded(
        [self, request = pendingRequest_.Begin()](const std::string& status, const std::string& strArgs,
                                             std::int32_t earnedCoins) {
            static_cast<void>(request);  // held, not read: see PendingAdRequest
            if (AdController* offer = self.get()) offer->OnAdWatched(status, strArgs, earnedCoins);
        },
        gameObject().name(), RewardedArguments::kString, RewardedArguments::kNumber);
}

void AdController::OnAdWatched(const std::string& status, const std::string& /*strArgs*/,
                               std::int32_t /*earnedCoins*/) {
    if (status == OVAdStatus::kSucceeded) advertShown_ = true;
    // Refused before any advert came on screen: none is ready. Say so rather than do nothing.
    if (status == OVAdStatus::kFail && !advertShown_) Notice::Say(Notice::kNoVideo);
    if (status != OVAdStatus::kSuccess) return;
    onAdWatched.Invoke();
    if (!isBigCorn) StartRoutine(RespawnActions());
    if (InterstialManager* pacing = InterstialManager::instance.get()) pacing->ResetTimers();
}

Routine AdController::RespawnActions() {
    if (Image* fill = plainImage.get()) {
        fill->set_fillAmount(0.0f);
        FillTo(*fill, 1.0f, rewardTime);
    }
    if (Button* press = button.get()) press->interactable = false;
    if (GameObject* badge = adBadge.get()) badge->SetActive(false);
    if (Text* label = caption.get()) idleCaption_ = label->text();
    countdownLeft_ = rewardTime;
    co_await wait;
    countdownLeft_ = 0.0f;
    if (Text* label = caption.get()) label->set_text(idleCaption_);
    if (GameObject* badge = adBadge.get()) badge->SetActive(true);
    if (Button* press = button.get()) press->interactable = true;
    gameObject().SetActive(false);
}

void AdController::DescribeFields(FieldWriter& out) const {
    out.Field("onAdWatched", onAdWatched);
    out.Field("plainImage", plainImage);
    out.Field("rewardTime", rewardTime);
    out.Field("button", button);
    out.Field("isBigCorn", isBigCorn);
    out.Field("adBadge", adBadge);
    out.Field("caption", caption);
    out.Field("wait", wait);
    out.Field("requestPending", requestPending());
}

}  // namespace pw

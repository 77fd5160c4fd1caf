// One upgrade button of the panel. It works on one UpgradeData asset: a purchase raises the
// asset's value, counts a level, takes the price from the stored money and raises the price. A
// button the player cannot afford greys out and, two seconds later and only if it is allowed to,
// turns into a free upgrade paid for by watching a rewarded advert.
//
// Button states (label, tint of the image, shade, advert icon, pressable):
//   Affordable    "$" + cost      white           shown   hidden  yes
//   Maxed         "MAX"           disabledColor   hidden  hidden  no
//   Greyed        "$" + cost      disabledColor   hidden  hidden  no   (offer pending or refused)
//   Advert offer  "       FREE"   white           shown   shown   yes
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"
#include "engine/routine/routine.h"
#include "game/ads/pending_ad_request.h"
#include "game/ads/rewarded_arguments.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class Button;
class Image;
class RectTransform;
class Text;

class UpgradeController final : public Component {
public:
    static constexpr float kAdOfferDelay = 2.0f;
    static constexpr const char* kMaxLabel = "MAX";
    static constexpr const char* kFreeLabel = "       FREE";  // seven spaces leave room for the icon
    static constexpr const char* kAdArgument = RewardedArguments::kString;
    static constexpr std::int32_t kAdArgumentNumber = RewardedArguments::kNumber;
    static constexpr float kPunchSeconds = 0.15f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.0f;

    bool isMax = false;
    bool isAdable = false;
    std::int32_t rewardCount = 1;
    Vec4 disabledColor{0.55f, 0.55f, 0.55f, 1.0f};
    Ref<Text> costText;
    Ref<GameObject> adIcon;
    Ref<Image> buttonImage;
    Ref<GameObject> shadeImage;
    UpgradeData* data = nullptr;
    VoidEvent* onMoneyChanged = nullptr;
    VoidEvent* onUpgradeMade = nullptr;
    ResponseList<> onAdWatched;  // the reward of one watched advert, run rewardCount times

    void Awake() override;
    // Loads the asset, shows the state for the stored money and announces the asset's value.
    void Start() override;
    // The asset is saved whenever the app is paused, resumes or quits.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The press: in advert mode asks for an advert, otherwise one upgrade step and its payment.
    // A purchase the stored money cannot pay for, or of a maxed upgrade, is refused (only reachable
    // by calling past the greyed button) so that the balance never goes below zero.
    void Upgrade();
    // Asks the merge board for a level-0 dispenser, except in advert mode: there the advert's
    // reward spawns it instead.
    void SpawnActions();
    // A short squeeze of the button's scale; a new press restarts it instead of stacking. A handle,
    // so that a press can carry it as the bound argument; a null target kills nothing.
    void PunchButton(Ref<RectTransform> target);
    // One upgrade step without payment: value, level, and the onUpgradeMade announcement.
    void UpgradeActions();
    // Re-evaluates the state for the stored money; bound to the onMoneyChanged channel.
    void OnMoneyChanged();
    void WatchAd();
    // The mediation hub's answer. Only "success" earns the reward; every answer ends the offer's
    // activation, so the next short-money change greys the button and offers again.
    void OnAdWatched(const std::string& status, const std::string& strArgs, std::int32_t earnedCoins);

    // The grey-out and the delayed advert offer.
    Routine ActivateAdButton();

    bool isAdd() const { return isAdd_; }
    bool isAdActivated() const { return isAdActivated_; }
    Button* button() const;

    // The tween id of a punch of `target`: its text form followed by "Punch".
    static std::string PunchId(const RectTransform& target);

    void DescribeFields(FieldWriter& out) const override;

private:
    void SetPressable(bool pressable);
    void ShowCost();
    void SpendMoney(std::int32_t cost);
    void SaveAsset();
    void CommitAsset();

    Ref<Button> button_;
    bool isAdd_ = false;
    bool isAdActivated_ = false;
    WaitForSeconds wait{kAdOfferDelay};
    PendingAdRequest adRequest_;
};

}  // namespace pw

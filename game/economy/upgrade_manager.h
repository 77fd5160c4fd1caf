// The upgrade panel's manager: the money and income labels, the maxed state of the stirrer-arms,
// speed and dispenser buttons, the starting money of the first launch and the privacy-policy link. It
// also offers the rest of the game one animation service: a looping pulse of a UI button that
// draws the player's eye to it (the merge board's button).
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/economy/upgrade_controller.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class RectTransform;
class Text;

class UpgradeManager : public Component {
public:
    inline static Ref<UpgradeManager> instance;

    static constexpr float kPulseScale = 1.085f;
    static constexpr float kPulseHalfSeconds = 0.75f;  // out, then back: one cycle is 1.5 s

    static constexpr const char* kPrivacyPolicyPath = "/privacy-policy/";
    static constexpr const char* kStudioSite = "https://www.popworks.example";
    // The arms button is maxed above this arms level, the dispenser button above this one.
    static constexpr std::int32_t kMaxLegLevel = 7;
    static constexpr std::int32_t kMaxDispenserLevel = 6;

    Ref<UpgradeController> legController;
    Ref<UpgradeController> dispenserController;
    Ref<UpgradeController> speedController;
    UpgradeData* dispenserData = nullptr;
    UpgradeData* legData = nullptr;
    UpgradeData* speedData = nullptr;
    // The speed button is maxed from this speed level on; set by the scene from the tuning data.
    // A save that holds a higher level keeps it (the player paid for it); the button shows "MAX".
    std::int32_t speedMaxLevel = std::numeric_limits<std::int32_t>::max();
    UpgradeData* incomeData = nullptr;
    Ref<Text> incomeText;
    Ref<Text> moneyText;
    VoidEvent* onMoneyChanged = nullptr;
    // The studio's web site, scheme and host without a trailing slash.
    std::string privacyPolicyHost = kStudioSite;
    // The balance the very first launch grants; set by the scene from the tuning data.
    std::int32_t startingMoney = 0;

    // Publishes the instance; on the very first launch stores "Beginning" 1 and "Money" startingMoney.
    void Awake() override;
    void Start() override;

    // Refreshes the two labels; bound to onMoneyChanged.
    void OnMoneyChanged();
    // The scene's panel refreshes its labels now: a boost changed what a pop pays.
    static void RefreshIncomeLabel();
    // Starts an upgrade check; bound to onUpgradeMade.
    void OnUpgradeMade();
    // Opens the privacy-policy page in the system browser.
    void PolicyLink();

    // At the end of the frame (once every component has loaded its data in the first frame):
    // recomputes the three maxed flags, then raises onMoneyChanged so every button re-evaluates.
    Routine UpgradeCheck();

    // Pulses `button`: its scale grows to (1.085, 1.085, 0) and returns to (1, 1, 0), 0.75 s each
    // way with the default easing, and the cycle starts again while the button's object is active
    // in the hierarchy when a cycle would begin (a cycle under way is finished). Does nothing for a
    // button that is inactive now. Every tween of the chain carries the button as its id, so
    // KillTweens(button) ends the pulse. Each call runs a chain of its own: calls are neither
    // merged nor do they stop running chains.
    void HighlightButton(RectTransform& button);

    void DescribeFields(FieldWriter& out) const override;

private:
    EndOfFrame frameWait;
};

}  // namespace pw

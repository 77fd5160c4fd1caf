// The panel manager: the first launch's money, the money and income labels, the maxed arms, speed
// and dispenser buttons (and the dispenser button freed again when a merge lowers its level), and the
// privacy-policy link.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/open_url.h"
#include "game/economy/daily_reward_controller.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/g_manager.h"
#include "tests/game/economy/upgrade_fixture.h"

namespace pw {
namespace {

class UpgradePanel : public test::UpgradePanelTest {
protected:
    static constexpr std::int32_t kSpeedMaxLevel = 22;
    // The panel with its labels; its upgrade check hears onUpgradeMade, its labels onMoneyChanged.
    UpgradeManager& AddPanel() {
        GameObject& object = GameObject::Create("Upgrade Panel", canvasTransform);
        object.SetActive(false);
        UpgradeManager& panel = object.AddComponent<UpgradeManager>();
        panel.onMoneyChanged = &moneyChanged;
        panel.incomeData = &income;
        panel.legData = &arms;
        panel.dispenserData = &dispensers;
        panel.speedData = &speed;
        panel.speedMaxLevel = kSpeedMaxLevel;
        panel.startingMoney = 40;
        panel.moneyText = Ref<Text>(&GameObject::Create("Money", &object.transform()).AddComponent<Text>());
        panel.incomeText = Ref<Text>(&GameObject::Create("Income", &object.transform()).AddComponent<Text>());
        const Ref<UpgradeManager> self(panel);
        auto& money = object.AddComponent<VoidEventListener>();
        money.Event = &moneyChanged;
        money.Response.AddNoArgs(self, &UpgradeManager::OnMoneyChanged);
        auto& upgrades = object.AddComponent<VoidEventListener>();
        upgrades.Event = &upgradeMade;
        upgrades.Response.AddNoArgs(self, &UpgradeManager::OnUpgradeMade);
        object.SetActive(true);
        return panel;
    }
};

TEST_F(UpgradePanel, TheFirstLaunchGrantsStartingMoneyOnce) {
    AddPanel();
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kBeginning), 1);
    EXPECT_EQ(Money(), 40);

    // A later launch (a scene reload) leaves the balance alone, even at 0.
    SetMoney(0);
    rt.Destroy(UpgradeManager::instance->gameObject());
    rt.RunFrames(1);
    AddPanel();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kBeginning), 1);
}

TEST_F(UpgradePanel, LabelsShowTheBalanceAndTheBoostedIncomePerPop) {
    PlayerPrefs::Current().SetInt(keys::kBeginning, 1);
    SetMoney(1234);
    income.value = 1.5f;
    GManager& game = GameObject::Create("GameManager").AddComponent<GManager>();
    game.moneyMultiplier = 2.0f;
    UpgradeManager& panel = AddPanel();
    StartScene();
    EXPECT_EQ(panel.moneyText->text(), "1234");
    EXPECT_EQ(panel.incomeText->text(), "+3$/Pop");

    SetMoney(7);
    income.value = 0.1f;
    game.moneyMultiplier = 1.0f;
    moneyChanged.Raise();
    EXPECT_EQ(panel.moneyText->text(), "7");
    EXPECT_EQ(panel.incomeText->text(), "+0.1$/Pop") << "seven significant digits at most";
}

// The label reads what a pop pays: the third day's boost doubles it while it lasts, on top of a
// rewarded boost, and the label follows both ends at once, without waiting for a payout.
TEST_F(UpgradePanel, TheIncomeLabelShowsTheThirdDaysBoostWhileItLasts) {
    PlayerPrefs::Current().SetInt(keys::kBeginning, 1);
    income.value = 1.0f;
    GManager& game = GameObject::Create("GameManager").AddComponent<GManager>();
    DailyRewardController& calendar = GameObject::Create("DailyRewardController").AddComponent<DailyRewardController>();
    constexpr double kBoostSeconds = 60.0;
    calendar.boost = WaitForSeconds(static_cast<float>(kBoostSeconds));
    calendar.boostedMultiplier = 2;
    UpgradeManager& panel = AddPanel();
    StartScene();
    ASSERT_EQ(panel.incomeText->text(), "+1$/Pop");

    calendar.StartRoutine(calendar.DayThreeReward());
    EXPECT_EQ(panel.incomeText->text(), "+2$/Pop");
    game.moneyMultiplier = 1.5f;
    moneyChanged.Raise();
    EXPECT_EQ(panel.incomeText->text(), "+3$/Pop");
    RunTo(kBoostSeconds - 0.1);
    EXPECT_EQ(panel.incomeText->text(), "+3$/Pop");
    RunTo(kBoostSeconds + 0.1);
    EXPECT_EQ(panel.incomeText->text(), "+1.5$/Pop");
}

TEST_F(UpgradePanel, ArmsSpeedAndDispenserButtonsAreMaxedAtTheirLastLevels) {
    // The speed button is maxed from its tuned level on; a save past it (bought before the cap
    // existed) keeps its level and shows "MAX" too.
    struct Case {
        std::int32_t armsLevel, speedLevel, dispenserLevel;
        bool armsMax, speedMax, dispenserMax;
    } cases[] = {{7, 21, 6, false, false, false},
                 {8, 21, 6, true, false, false},
                 {7, 22, 6, false, true, false},
                 {7, 21, 7, false, false, true},
                 {12, 40, 9, true, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.armsLevel) + " / " + std::to_string(k.speedLevel) + " / " + std::to_string(k.dispenserLevel));
        SetMoney(1000);
        arms.level = k.armsLevel;
        speed.level = k.speedLevel;
        dispensers.level = k.dispenserLevel;
        UpgradeData armsPrice = data, speedPrice = data, dispenserPrice = data;
        UpgradeManager& panel = AddPanel();
        UpgradeController& armsButton = AddButton("Arms Button", armsPrice, true);
        UpgradeController& speedButton = AddButton("Speed Button", speedPrice, true);
        UpgradeController& dispenserButton = AddButton("Dispenser Button", dispenserPrice, true);
        panel.legController = Ref<UpgradeController>(armsButton);
        panel.speedController = Ref<UpgradeController>(speedButton);
        panel.dispenserController = Ref<UpgradeController>(dispenserButton);
        rt.RunFrames(1);  // the check runs at the end of the first frame
        EXPECT_EQ(Label(armsButton), k.armsMax ? "MAX" : "$40");
        EXPECT_EQ(Label(speedButton), k.speedMax ? "MAX" : "$40");
        EXPECT_EQ(Label(dispenserButton), k.dispenserMax ? "MAX" : "$40");
        EXPECT_EQ(Pressable(speedButton), !k.speedMax);
        EXPECT_EQ(Pressable(dispenserButton), !k.dispenserMax);
        EXPECT_EQ(speed.level, k.speedLevel) << "the cap never takes a bought level away";
        for (GameObject* o : {&panel.gameObject(), &armsButton.gameObject(), &speedButton.gameObject(), &dispenserButton.gameObject()})
            rt.Destroy(*o);
        rt.RunFrames(1);
    }
}

// Buying the last level turns the button to "MAX" at the end of that frame, and neither a second
// press nor the advert offer of an unaffordable button raises it further.
TEST_F(UpgradePanel, TheLastSpeedPurchaseMaxesTheButton) {
    SetMoney(1000);
    speed.level = kSpeedMaxLevel - 1;
    speed.value = 2.9f;
    speed.valueIncrease = 0.1f;
    speed.cost = 40;
    UpgradeManager& panel = AddPanel();
    UpgradeController& button = AddButton("Speed Button", speed, true);
    panel.speedController = Ref<UpgradeController>(button);
    StartScene();
    ASSERT_EQ(Label(button), "$40");
    ASSERT_TRUE(Click(button));
    rt.RunFrames(1);
    EXPECT_EQ(speed.level, kSpeedMaxLevel);
    EXPECT_NEAR(speed.value, 3.0f, 1e-4f);
    EXPECT_EQ(Label(button), "MAX");
    EXPECT_FALSE(Pressable(button));
    button.Upgrade();  // past the greyed button
    SetMoney(0);
    moneyChanged.Raise();
    RunTo(UpgradeController::kAdOfferDelay + 1.0);
    EXPECT_EQ(speed.level, kSpeedMaxLevel);
    EXPECT_EQ(Label(button), "MAX") << "no free-upgrade offer on a maxed button";
}

TEST_F(UpgradePanel, AMergeThatLowersTheDispenserLevelFreesTheButton) {
    SetMoney(1000);
    dispensers.level = 7;
    UpgradeData price = data;
    UpgradeManager& panel = AddPanel();
    UpgradeController& button = AddButton("Dispenser Button", price, true);
    panel.dispenserController = Ref<UpgradeController>(button);
    StartScene();
    ASSERT_EQ(Label(button), "MAX");

    dispensers.level = 6;  // as a merge does, then announces it
    upgradeMade.Raise();
    EXPECT_EQ(Label(button), "MAX") << "the check waits for the end of the frame";
    rt.RunFrames(1);
    EXPECT_EQ(Label(button), "$40");
    EXPECT_TRUE(Pressable(button));
}

TEST_F(UpgradePanel, PolicyLinkOpensThePrivacyPage) {
    UrlRecorder recorder;
    UpgradeManager& panel = AddPanel();
    panel.privacyPolicyHost = "https://studio.example";
    panel.PolicyLink();
    EXPECT_EQ(recorder.Urls(), std::vector<std::string>{"https://studio.example/privacy-policy/"});
}

}  // namespace
}  // namespace pw

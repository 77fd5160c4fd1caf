// The upgrade panel of the booted game: a press on a real button pays from the stored money,
// upgrades its asset and updates the labels; the dispenser button places a dispenser.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/asset_names.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/game_tuning.h"
#include "game/production/rod.h"
#include "game/foundation/stored_keys.h"
#include "tests/content/production/board_fixture.h"

namespace pw {
namespace {

// Looks the button up afresh in the current Runtime, so a booted Board must be alive. The name in
// the message tells which lookup failed.
Button& PanelButton(const char* name) {
    GameObject* object = Runtime::Current().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<Button>();
}
// Reads the price through the UpgradeController that sits on the same object as the button.
std::string PriceLabel(const char* name) {
    return Runtime::Current().Find(name)->GetComponent<UpgradeController>()->costText->text();
}

TEST(UpgradePanelScene, AnIncomePurchaseTakesTheStartingMoneyAndRaisesTheIncome) {
    test::Board game({1, 0, 0, 0});
    game.runtime.RunFrames(2);
    ASSERT_EQ(PlayerPrefs::Current().GetInt(keys::kMoney), 40) << "the first launch's money";
    UpgradeManager& panel = *UpgradeManager::instance;
    EXPECT_EQ(panel.moneyText->text(), "40");
    EXPECT_EQ(panel.incomeText->text(), "+1$/Pop");
    // A reference to the live asset, so the checks after the click read the upgraded values
    // through it.
    UpgradeData& income = GameAssets::Get().assets.Get<UpgradeData>(content::assets::kIncome);
    // The price equals the starting money, so one purchase leaves exactly 40 - 40 = 0.
    ASSERT_EQ(income.cost, 40);
    EXPECT_EQ(PriceLabel("Income Button"), "$40");

    ASSERT_TRUE(game.runtime.Module<UiSystem>().Click(PanelButton("Income Button")));
    // No frame has run since the click: the stored money, the asset, the money label and the price
    // label must all have changed within it.
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kMoney), 0);
    EXPECT_FLOAT_EQ(income.value, 2.0f);
    EXPECT_EQ(income.level, 1);
    EXPECT_EQ(income.cost, 60);
    EXPECT_EQ(panel.moneyText->text(), "0");
    EXPECT_EQ(PriceLabel("Income Button"), "$60");
    // The income label is checked only after one more frame, unlike the labels above.
    game.runtime.RunFrames(1);
    EXPECT_EQ(panel.incomeText->text(), "+2$/Pop");
    EXPECT_FALSE(PanelButton("Income Button").IsInteractable()) << "the new price is out of reach";
}

TEST(UpgradePanelScene, TheDispenserButtonPlacesADispenser) {
    test::Board game({1, 0, 0, 0});
    game.runtime.RunFrames(2);
    PlayerPrefs::Current().SetInt(keys::kMoney, 1000);
    game.runtime.RunFrames(1);
    UpgradeData& dispensers = GameAssets::Get().assets.Get<UpgradeData>(content::assets::kDispenserUpgrade);
    // Level and cost are copied before the click because the purchase changes the asset behind the
    // reference; the sum paid is the old price.
    const int levelBefore = dispensers.level;
    const std::int32_t cost = dispensers.cost;
    // The balance changed behind the buttons' back: announce it as a payout would.
    GameAssets::Get().channels.Get<VoidEvent>("onMoneyChanged").Raise();

    ASSERT_TRUE(game.runtime.Module<UiSystem>().Click(PanelButton("Dispenser Button")));
    game.runtime.RunFrames(1);
    const auto levels = game.SlotLevels();
    // SlotLevels gives -1 for an empty slot, so counting zeros finds only level-0 dispensers: the
    // saved one plus the bought one.
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 0), 2) << "a second level-0 dispenser";
    // The board's data must agree with the slots; index 0 holds the count for level 0.
    EXPECT_EQ(game.Counts()[0], 2);
    EXPECT_EQ(dispensers.level, levelBefore + 1);
    EXPECT_EQ(PlayerPrefs::Current().GetInt(keys::kMoney), 1000 - cost);
}

// The speed button stops where the resting speed meets the touch boost's top speed: beyond it
// the rod flings the popped corn off the plate, and a tap would add nothing.
TEST(UpgradePanelScene, TheSpeedButtonIsMaxedWhereTheRestingSpeedMeetsTheTopSpeed) {
    test::Board game({1, 0, 0, 0});
    game.runtime.RunFrames(2);
    const GameTuning& tuning = GameAssets::Get().assets.Get<GameTuning>(content::assets::kGameTuning);
    const UpgradeData& speed = GameAssets::Get().assets.Get<UpgradeData>(content::assets::kSpeed);
    int bought = 0;
    for (int i = 0; i < 60 && PriceLabel("Speed Button") != "MAX"; ++i) {
        PlayerPrefs::Current().SetInt(keys::kMoney, 100000000);
        GameAssets::Get().channels.Get<VoidEvent>("onMoneyChanged").Raise();
        if (game.runtime.Module<UiSystem>().Click(PanelButton("Speed Button"))) ++bought;
        game.runtime.RunFrames(1);
    }
    EXPECT_EQ(PriceLabel("Speed Button"), "MAX");
    EXPECT_EQ(bought, tuning.speedMaxLevel);
    EXPECT_EQ(speed.level, tuning.speedMaxLevel);
    EXPECT_NEAR(Rod::instance->Defaultspeed, tuning.rodMaxSpeed, 1e-3f);
    EXPECT_FALSE(PanelButton("Speed Button").IsInteractable());
}

}  // namespace
}  // namespace pw

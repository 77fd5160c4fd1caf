// The rewarded offers in the booted game: the game scene has exactly one offer manager, a claimed
// gate offer opens every dispenser's x-gate for the reward's length, and a reload ends every boost
// and restarts the offer timers.
#include <gtest/gtest.h>

#include <optional>

#include "content/scenes/asset_names.h"
#include "content/templates/offer_buttons.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/production/dispenser_controller.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/production/rod.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

std::vector<bool> GatesShown() {
    std::vector<bool> shown;
    for (DispenserController* d : Runtime::Current().FindObjectsOfType<DispenserController>())
        shown.push_back(d->xGate && d->xGate->activeSelf());
    return shown;
}

TEST(OffersScene, AClaimedGateOfferOpensEveryDispensersGateInTheBootedGame) {
    Board game({2, 1, 0, 0});
    BootedAds ads;  // the game's own ad module, on a network that fills at once
    Runtime& runtime = game.runtime;
    ASSERT_EQ(runtime.FindObjectsOfType<RewardedAdManager>().size(), 1u) << "one per scene";
    RewardedAdManager& manager = *RewardedAdManager::instance;
    ASSERT_EQ(manager.xRewards.size(), 3u);
    const RewardedOfferData& tuning = GameAssets::Get().assets.Get<RewardedOfferData>(content::assets::kRewardedOffers);
    ASSERT_EQ(GatesShown(), (std::vector<bool>{false, false, false}));

    runtime.RunSeconds(tuning.xRewardOfferDelay + 0.1);
    GameObject& gateOffer = manager.xRewards[1]->gameObject();
    ASSERT_EQ(gateOffer.name(), content::kSeedOffer);
    for (const Ref<Transform>& offer : manager.xRewards) offer->gameObject().SetActive(false);
    gateOffer.SetActive(true);  // the draw landed on the gate offer
    ASSERT_TRUE(ads.RewardedReady());
    ASSERT_TRUE(runtime.Module<UiSystem>().Click(*gateOffer.GetComponent<Button>()));
    EXPECT_EQ(GatesShown(), (std::vector<bool>{false, false, false})) << "nothing before the advert pays out";
    ASSERT_TRUE(RunUntil(runtime, [&] { return !ads.module->hasPendingRewarded(); }, 2.0)) << "played and paid out";
    EXPECT_EQ(GatesShown(), (std::vector<bool>{true, true, true}));

    runtime.RunSeconds(tuning.seedRewardSeconds - 0.1);
    EXPECT_EQ(GatesShown(), (std::vector<bool>{true, true, true}));
    runtime.RunSeconds(0.2);
    EXPECT_EQ(GatesShown(), (std::vector<bool>{false, false, false}));
}

TEST(OffersScene, AReloadEndsARunningFeverAndRestartsTheOfferTimers) {
    Board game({1, 0, 0, 0});
    BootedAds ads;  // the game's own ad module, on a network that fills at once
    Runtime& runtime = game.runtime;
    const RewardedOfferData& tuning = GameAssets::Get().assets.Get<RewardedOfferData>(content::assets::kRewardedOffers);
    runtime.RunSeconds(tuning.feverOfferDelay + 0.1);
    GameObject& fever = *RewardedAdManager::instance->feverButton;
    ASSERT_TRUE(fever.activeSelf());
    ASSERT_TRUE(ads.RewardedReady());
    ASSERT_TRUE(runtime.Module<UiSystem>().Click(*fever.GetComponent<Button>()));
    ASSERT_TRUE(RunUntil(runtime, [&] { return !ads.module->hasPendingRewarded(); }, 2.0)) << "played and paid out";
    ASSERT_EQ(GManager::instance->moneyMultiplier, tuning.feverMultiplier);
    ASSERT_EQ(GatesShown(), std::vector<bool>{true});

    // The next level: the scene is built again while the fever still runs.
    EXPECT_FALSE(runtime.Module<UiSystem>().Click(*fever.GetComponent<Button>())) << "counting down";
    runtime.LoadScene(content::kGameScene);
    runtime.RunFrames(2);
    ASSERT_EQ(runtime.FindObjectsOfType<RewardedAdManager>().size(), 1u);
    RewardedAdManager& fresh = *RewardedAdManager::instance;
    EXPECT_FALSE(fresh.isGateActivated);
    EXPECT_EQ(GManager::instance->moneyMultiplier, 1.0f);
    EXPECT_EQ(Rod::instance->Speedup, 1.0f);
    EXPECT_EQ(GatesShown(), std::vector<bool>{false});
    runtime.RunSeconds(tuning.feverSeconds + 1.0);
    EXPECT_EQ(GManager::instance->moneyMultiplier, 1.0f) << "the old fever's end is gone with its scene";
    EXPECT_FALSE(fresh.feverButton->activeSelf());
    runtime.RunSeconds(tuning.feverOfferDelay - tuning.feverSeconds);
    EXPECT_TRUE(fresh.feverButton->activeSelf()) << "the timers start again from the reload";
}

}  // namespace
}  // namespace pw::test

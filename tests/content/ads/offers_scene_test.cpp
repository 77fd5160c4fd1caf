// The rewarded offers in the booted game: the game scene has exactly one offer manager, and a
// claimed gate offer opens every dispenser's x-gate for the reward's length.
#include <gtest/gtest.h>

#include <optional>

#include "content/scenes/asset_names.h"
#include "content/templates/offer_buttons.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/production/dispenser_controller.h"
#include "sdk/ads/ov_mediation.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/fake_ad_module.h"

namespace pw::test {
namespace {

std::vector<bool> GatesShown() {
    std::vector<bool> shown;
    for (DispenserController* d : Runtime::Current().FindObjectsOfType<DispenserController>())
        shown.push_back(d->xGate && d->xGate->activeSelf());
    return shown;
}

TEST(OffersScene, AClaimedGateOfferOpensEveryDispensersGateInTheBootedGame) {
    OVMediation::ResetForTests();
    FakeAdModule module;
    Board game({2, 1, 0, 0});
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
    ASSERT_TRUE(runtime.Module<UiSystem>().Click(*gateOffer.GetComponent<Button>()));
    EXPECT_EQ(GatesShown(), (std::vector<bool>{false, false, false})) << "nothing before the advert pays out";
    module.GrantReward();
    EXPECT_EQ(GatesShown(), (std::vector<bool>{true, true, true}));

    runtime.RunSeconds(tuning.seedRewardSeconds - 0.1);
    EXPECT_EQ(GatesShown(), (std::vector<bool>{true, true, true}));
    runtime.RunSeconds(0.2);
    EXPECT_EQ(GatesShown(), (std::vector<bool>{false, false, false}));
    OVMediation::ResetForTests();
}

}  // namespace
}  // namespace pw::test

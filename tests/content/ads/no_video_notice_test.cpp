// A tap on an advert's button when no advert is ready says so ("No video now") for a moment, on an
// offer and on the win panel's tripled prize; an advert that did play and was closed early says
// nothing of the kind.
#include <gtest/gtest.h>

#include "content/templates/offer_buttons.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/economy/level_controller.h"
#include "game/foundation/notice.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

services::AdNetworkSettings NeverFills() {
    services::AdNetworkSettings settings = QuickNetwork();
    settings.fillRate = 0.0f;
    return settings;
}

bool NoticeShown(Runtime& runtime) {
    Notice* notice = Notice::instance.get();
    return notice && runtime.Find("Notice") && notice->saying() == Notice::kNoVideo;
}

TEST(NoVideoNotice, AnOfferOrThePrizeWithNoAdvertReadySaysSoForAMoment) {
    Board game({1, 0, 0, 0});
    BootedAds ads(NeverFills());
    Runtime& runtime = game.runtime;
    UiSystem& ui = runtime.Module<UiSystem>();
    // The advert loaded before the network went dry is played first, on the big corn.
    GameObject& bigCorn = *RewardedAdManager::instance->bigCornButton;
    bigCorn.SetActive(true);
    if (ads.module->IsRewardedAdReady()) {
        ASSERT_TRUE(ui.Click(*bigCorn.GetComponent<Button>()));
        ASSERT_TRUE(RunUntil(runtime, [&] { return !ads.module->hasPendingRewarded(); }, 3.0));
    }
    bigCorn.SetActive(false);
    runtime.RunSeconds(1.0);
    ASSERT_FALSE(ads.module->IsRewardedAdReady());
    ASSERT_FALSE(NoticeShown(runtime)) << "a played advert says nothing";

    GameObject& fever = *RewardedAdManager::instance->feverButton;
    fever.SetActive(true);
    ASSERT_TRUE(ui.Click(*fever.GetComponent<Button>()));
    runtime.RunFrames(1);
    EXPECT_TRUE(NoticeShown(runtime)) << "the tap is answered";
    EXPECT_TRUE(fever.activeSelf()) << "the offer stays, to be tapped again";
    runtime.RunSeconds(Notice::instance->seconds + 0.1);
    EXPECT_FALSE(NoticeShown(runtime)) << "and the notice goes";

    GameObject& win = *runtime.FindObjectOfType<LevelController>()->winCanvas;
    win.SetActive(true);
    runtime.RunSeconds(1.0);
    ASSERT_TRUE(ui.Click(*runtime.Find("Triple Prize Button")->GetComponent<Button>()));
    runtime.RunFrames(1);
    EXPECT_TRUE(NoticeShown(runtime));
}

TEST(NoVideoNotice, AnAdvertClosedBeforeItsEndSaysNothingOfTheKind) {
    Board game({1, 0, 0, 0});
    services::AdNetworkSettings skippable = QuickNetwork();
    skippable.advertSeconds = 5.0f;
    BootedAds ads(skippable);
    Runtime& runtime = game.runtime;
    ASSERT_TRUE(ads.RewardedReady());
    GameObject& fever = *RewardedAdManager::instance->feverButton;
    fever.SetActive(true);
    ASSERT_TRUE(runtime.Module<UiSystem>().Click(*fever.GetComponent<Button>()));
    ASSERT_TRUE(RunUntil(runtime, [&] { return ads.network->IsShowingAdvert(); }, 1.0));
    ads.network->CloseAdvert();  // before it may be closed: no reward
    runtime.RunFrames(2);
    EXPECT_FALSE(NoticeShown(runtime));
}

}  // namespace
}  // namespace pw::test

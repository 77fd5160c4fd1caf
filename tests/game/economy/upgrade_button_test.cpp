// An upgrade button: buying what the stored money pays for, the grey-out and the delayed advert
// offer when it does not, the rewarded advert and its answers, the maxed state, the punch and
// the saved asset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tween_system.h"
#include "game/foundation/save_store.h"
#include "tests/game/economy/upgrade_fixture.h"
#include "tests/support/save_moments.h"
#include "tests/support/standin_ads.h"

namespace pw {
namespace {

using test::kGrey;
using UpgradeButton = test::UpgradePanelTest;

constexpr Vec4 kWhite{1.0f};
constexpr double kFrame = 1.0 / 60.0;

// Money at the moment each onUpgradeMade is raised: the step is announced before the payment.
class UpgradeProbe final : public Component {
public:
    std::vector<std::int32_t> moneyAtUpgrade;
    void Record() { moneyAtUpgrade.push_back(PlayerPrefs::Current().GetInt(keys::kMoney)); }
};

TEST_F(UpgradeButton, AffordablePressBuysOneStepThenReprices) {
    SetMoney(40);
    UpgradeController& c = AddButton("Income Button", data, true);
    GameObject& probeObject = GameObject::Create("Probe");
    probeObject.SetActive(false);
    UpgradeProbe& probe = probeObject.AddComponent<UpgradeProbe>();
    auto& heard = probeObject.AddComponent<VoidEventListener>();
    heard.Event = &upgradeMade;
    heard.Response.AddNoArgs(Ref<UpgradeProbe>(probe), &UpgradeProbe::Record);
    probeObject.SetActive(true);
    StartScene();

    EXPECT_EQ(Label(c), "$40");
    EXPECT_TRUE(Pressable(c));
    EXPECT_EQ(Tint(c), kWhite);
    EXPECT_TRUE(Shade(c));
    EXPECT_FALSE(Icon(c));
    EXPECT_EQ(probe.moneyAtUpgrade, std::vector<std::int32_t>{40}) << "announced once before the first frame";

    ASSERT_TRUE(Click(c));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(data.cost, 60) << "ceil(1.5 x 40)";
    EXPECT_FLOAT_EQ(data.value, 2.0f);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(probe.moneyAtUpgrade, (std::vector<std::int32_t>{40, 40})) << "the step is announced before the money is taken";
    // The payment's money change re-evaluates the button with its new price.
    EXPECT_EQ(Label(c), "$60");
    EXPECT_FALSE(Pressable(c));
    EXPECT_EQ(Tint(c), kGrey);
    EXPECT_FALSE(Shade(c));

    // A greyed button ignores presses.
    EXPECT_FALSE(Click(c));
    EXPECT_EQ(data.level, 1);
}

TEST_F(UpgradeButton, ShortMoneyGreysAtOnceAndOffersTheAdvertTwoSecondsLaterOnlyIfAllowed) {
    SetMoney(39);
    UpgradeData other = data;
    UpgradeController& adable = AddButton("Speed Button", data, true);
    UpgradeController& plain = AddButton("Arms Button", other, false);
    StartScene();
    for (UpgradeController* c : {&adable, &plain}) {
        SCOPED_TRACE(c->gameObject().name());
        EXPECT_EQ(Label(*c), "$40");
        EXPECT_FALSE(Pressable(*c));
        EXPECT_EQ(Tint(*c), kGrey);
        EXPECT_FALSE(Shade(*c));
        EXPECT_FALSE(Icon(*c));
        EXPECT_TRUE(c->isAdActivated());
    }
    RunTo(1.95);
    EXPECT_EQ(Label(adable), "$40");
    EXPECT_FALSE(adable.isAdd());
    EXPECT_FALSE(Pressable(adable));

    RunTo(2.05);
    EXPECT_EQ(Label(adable), "       FREE");
    EXPECT_TRUE(Pressable(adable));
    EXPECT_EQ(Tint(adable), kWhite);
    EXPECT_TRUE(Shade(adable));
    EXPECT_TRUE(Icon(adable));
    EXPECT_TRUE(adable.isAdd());

    RunTo(10.0);
    EXPECT_EQ(Label(plain), "$40") << "a button without adverts stays greyed";
    EXPECT_FALSE(Pressable(plain));
    EXPECT_FALSE(Icon(plain));
    EXPECT_FALSE(plain.isAdd());
    EXPECT_TRUE(ads->requests.rewardeds.empty());
}

TEST_F(UpgradeButton, ReachingThePriceDuringTheWaitCancelsTheOffer) {
    SetMoney(39);
    UpgradeController& c = AddButton("Income Button", data, true);
    StartScene();
    RunTo(1.0);
    SetMoney(40);
    moneyChanged.Raise();
    EXPECT_EQ(Label(c), "$40");
    EXPECT_TRUE(Pressable(c));
    EXPECT_FALSE(c.isAdActivated());
    for (int i = 0; i < 240; ++i) {
        rt.RunFrames(1);
        ASSERT_EQ(Label(c), "$40") << "frame " << i;
        ASSERT_FALSE(Icon(c));
    }
}

TEST_F(UpgradeButton, MoneyChangesWhileShortLeaveTheOfferUnderWayAlone) {
    SetMoney(10);
    UpgradeController& c = AddButton("Income Button", data, true);
    StartScene();
    RunTo(1.5);
    SetMoney(20);
    moneyChanged.Raise();  // still short: the 2 s count from the first grey-out stands
    RunTo(2.05);
    EXPECT_TRUE(c.isAdd());
    moneyChanged.Raise();  // the offer shown is not greyed again
    EXPECT_EQ(Label(c), "       FREE");
    EXPECT_TRUE(Pressable(c));
}

// One watched advert on a button whose reward is two free steps.
TEST_F(UpgradeButton, AWatchedAdvertGrantsRewardCountFreeStepsAndRestartsThePacing) {
    SetMoney(39);
    UpgradeController& c = AddButton("Income Button", data, true);
    c.rewardCount = 2;
    StartScene();
    RunTo(50.0);  // past the pacing's cool-down
    ASSERT_TRUE(pacing->IsWatchable());
    ASSERT_TRUE(c.isAdd());

    ASSERT_TRUE(Click(c));
    const auto& asked = ads->requests.rewardeds;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].placement, "Income Button");
    EXPECT_EQ(asked[0].argString, "gained");
    EXPECT_EQ(asked[0].argInt, 100);
    // The module answered "succeeded" at once: the advert plays, nothing is earned yet.
    EXPECT_EQ(data.level, 0);
    EXPECT_FALSE(c.isAdActivated());
    EXPECT_TRUE(c.isAdd());
    EXPECT_TRUE(pacing->IsWatchable());
    RunTo(51.0 - kFrame);
    EXPECT_EQ(data.level, 0) << "still playing";

    RunTo(51.0);  // the one-second advert has played: the reward
    EXPECT_EQ(data.level, 2);
    EXPECT_FLOAT_EQ(data.value, 3.0f);
    EXPECT_EQ(data.cost, 40) << "free steps leave the price";
    EXPECT_EQ(Money(), 39) << "free steps take no money";
    EXPECT_FALSE(c.isAdd());
    EXPECT_FALSE(pacing->IsWatchable()) << "the interstitial timers restarted";

    // The next money change greys the button, and 2 s later it offers the advert again.
    moneyChanged.Raise();
    EXPECT_EQ(Label(c), "$40");
    EXPECT_FALSE(Pressable(c));
    RunTo(53.05);
    EXPECT_EQ(Label(c), "       FREE");
    RunTo(60.0);
    EXPECT_EQ(data.level, 2) << "granted once";
}

TEST_F(UpgradeButton, AnswersOtherThanSuccessGrantNothingAndKeepTheOffer) {
    for (const char* status : {"fail", "succeeded", "", "Success"}) {
        SCOPED_TRACE(std::string("status '") + status + "'");
        UpgradeData asset = data;
        SetMoney(0);
        UpgradeController& c = AddButton(std::string("Button ") + status, asset, true);
        rt.RunFrames(1);
        rt.RunSeconds(2.1);
        ASSERT_TRUE(c.isAdd());
        const bool watchable = pacing->IsWatchable();
        c.OnAdWatched(status, "gained", 100);
        EXPECT_EQ(asset.level, 0);
        EXPECT_TRUE(c.isAdd());
        EXPECT_FALSE(c.isAdActivated());
        EXPECT_EQ(Label(c), "       FREE");
        EXPECT_TRUE(Pressable(c));
        EXPECT_EQ(pacing->IsWatchable(), watchable) << "the pacing is left alone";
        rt.Destroy(c.gameObject());
        rt.RunFrames(1);
    }
}

TEST_F(UpgradeButton, AClosedAdvertLeavesTheOfferAndAPressAsksAgain) {
    ads->network->settings.skipAfterSeconds = 0.5f;  // the player closes each advert before its end
    SetMoney(0);
    UpgradeController& c = AddButton("Income Button", data, true);
    StartScene();
    RunTo(2.1);
    ASSERT_TRUE(Click(c));
    ads->network->settings.fillRate = 0.0f;  // the advert loaded after this one never comes
    RunTo(3.0 + OVMax::kRewardAfterCloseSeconds);
    ASSERT_TRUE(ads->Idle()) << "skipped, and answered once no reward came";
    EXPECT_EQ(data.level, 0);
    EXPECT_TRUE(c.isAdd());
    EXPECT_EQ(Label(c), "       FREE");

    // A refused request (no advert ready) is answered "fail" at once: the offer stays too.
    ASSERT_FALSE(ads->module->IsRewardedAdReady());
    ASSERT_TRUE(Click(c));
    EXPECT_EQ(ads->requests.rewardeds.size(), 2u);
    EXPECT_FALSE(ads->module->hasPendingRewarded());
    EXPECT_TRUE(c.isAdd());
    EXPECT_EQ(data.level, 0);

    // Once an advert has loaded again, a press asks for it and it plays.
    ads->network->settings.fillRate = 1.0f;
    ASSERT_TRUE(test::RunUntil(rt, [&] { return ads->module->IsRewardedAdReady(); }, 10.0));
    ASSERT_TRUE(Click(c));
    EXPECT_EQ(ads->requests.rewardeds.size(), 3u);
    EXPECT_TRUE(ads->network->IsShowingAdvert());
    rt.RunSeconds(2.0);
    EXPECT_EQ(data.level, 0) << "skipped again";
    EXPECT_TRUE(c.isAdd());
}

TEST_F(UpgradeButton, WithoutAnAdModuleTheOfferStaysAndNothingIsGranted) {
    ads.reset();
    SetMoney(0);
    UpgradeController& c = AddButton("Income Button", data, true);
    StartScene();
    RunTo(2.1);
    ASSERT_TRUE(Click(c));
    RunTo(5.0);
    EXPECT_TRUE(c.isAdd());
    EXPECT_EQ(Label(c), "       FREE");
    EXPECT_TRUE(Pressable(c));
    EXPECT_EQ(data.level, 0);
}

TEST_F(UpgradeButton, AnAnswerAfterTheButtonIsGoneReachesNobody) {
    SetMoney(0);
    UpgradeController& c = AddButton("Income Button", data, true);
    StartScene();
    RunTo(2.1);
    ASSERT_TRUE(Click(c));
    rt.Destroy(c.gameObject());
    rt.RunFrames(1);
    RunTo(5.0);
    EXPECT_TRUE(ads->Idle()) << "the advert played out and the module answered";
    EXPECT_EQ(data.level, 0);
}

TEST_F(UpgradeButton, AMaxedButtonShowsMaxWhateverTheMoneyAndRefusesPurchases) {
    for (const std::int32_t money : {0, 1000}) {
        SCOPED_TRACE(money);
        SetMoney(money);
        UpgradeData asset = data;
        UpgradeController& c = AddButton("Arms Button", asset, true);
        c.isMax = true;
        rt.RunFrames(1);
        rt.RunSeconds(3.0);
        EXPECT_EQ(Label(c), "MAX");
        EXPECT_FALSE(Pressable(c));
        EXPECT_EQ(Tint(c), kGrey);
        EXPECT_FALSE(Shade(c));
        EXPECT_FALSE(Icon(c));
        EXPECT_FALSE(c.isAdd());
        c.Upgrade();  // past the button, as a stray binding would
        EXPECT_EQ(asset.level, 0);
        EXPECT_EQ(Money(), money);
        rt.Destroy(c.gameObject());
        rt.RunFrames(1);
    }
}

TEST_F(UpgradeButton, AnUnaffordablePurchaseCalledDirectlyIsRefused) {
    SetMoney(39);
    UpgradeController& c = AddButton("Income Button", data, false);
    StartScene();
    c.Upgrade();
    EXPECT_EQ(Money(), 39) << "the balance never goes below what was stored";
    EXPECT_EQ(data.level, 0);
    EXPECT_EQ(data.cost, 40);
}

TEST_F(UpgradeButton, APressRestartsThePunchInsteadOfStackingIt) {
    SetMoney(1000);
    UpgradeController& c = AddButton("Income Button", data, false);
    RectTransform& rect = *c.gameObject().GetComponent<RectTransform>();
    StartScene();
    const TweenId id(UpgradeController::PunchId(rect));
    c.PunchButton(rect);
    float furthest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        rt.RunFrames(1);
        furthest = std::max(furthest, std::abs(c.transform().localScale().x - 1.0f));
    }
    EXPECT_GT(furthest, 0.02f) << "the punch swings the button's scale";
    c.PunchButton(rect);
    EXPECT_EQ(c.transform().localScale(), Vec3(1.0f)) << "a new press starts from the resting scale";
    EXPECT_EQ(TweenSystem::Get().Count(id), 1);
    rt.RunSeconds(0.2);
    EXPECT_EQ(TweenSystem::Get().Count(id), 0);
    EXPECT_NEAR(c.transform().localScale().x, 1.0f, 1e-5f);
}

TEST_F(UpgradeButton, TheAssetIsLoadedBeforeTheFirstFrameAndSavedOnPause) {
    UpgradeData saved = data;
    saved.level = 5;
    saved.cost = 400;
    ASSERT_TRUE(SaveAsset(profile.dir().string(), saved));
    SetMoney(100);
    UpgradeController& c = AddButton("Income Button", data, false);
    StartScene();
    EXPECT_EQ(data.level, 5);
    EXPECT_EQ(Label(c), "$400") << "the state is shown for the loaded price";

    data.level = 9;
    rt.Pause(true);
    UpgradeData reread{"TestUpgrade"};
    SaveController::instance->LoadData(reread);
    EXPECT_EQ(reread.level, 9);
}

// Every moment the app stops at writes the button's asset, a purchase made since included.
class UpgradeButtonSaves : public UpgradeButton, public ::testing::WithParamInterface<test::SaveMoment> {};

TEST_P(UpgradeButtonSaves, TheAssetReachesItsFile) {
    const test::SaveMoment& moment = GetParam();
    SetMoney(100);
    UpgradeController& c = AddButton("Income Button", data, false);
    StartScene();
    moment.before(rt);
    ASSERT_TRUE(Click(c));
    ASSERT_EQ(data.level, 1);
    UpgradeData onDisk{"TestUpgrade"};
    LoadAsset(profile.dir().string(), onDisk);
    ASSERT_EQ(onDisk.level, 0) << "the purchase is not on disk before the moment";

    moment.reach(rt);
    LoadAsset(profile.dir().string(), onDisk);
    EXPECT_EQ(onDisk.level, 1);
    EXPECT_EQ(onDisk.cost, data.cost);
    EXPECT_FLOAT_EQ(onDisk.value, data.value);
}

INSTANTIATE_TEST_SUITE_P(Moments, UpgradeButtonSaves, ::testing::ValuesIn(test::kSaveMoments), test::SaveMomentName);

// The same offer against the real ad module on the stand-in network: the free steps come once
// the advert has closed with its reward, once, whether the network reports the reward before
// or after the close.
class UpgradeButtonOnRealAds : public test::UpgradePanelTest, public ::testing::WithParamInterface<bool> {
protected:
    // An income button with no money to pay, turned into a FREE offer of two steps, with an
    // advert loaded for it, on a network whose adverts play for 3 s.
    UpgradeController& FreeOffer(bool rewardBeforeClose) {
        services::AdNetworkSettings network = test::QuickNetwork();
        network.loadLatencySeconds = 0.5f;
        network.advertSeconds = 3.0f;
        network.rewardBeforeClose = rewardBeforeClose;
        UseAds(network);
        SetMoney(0);
        UpgradeController& c = AddButton("Income Button", data, true);
        c.rewardCount = 2;
        StartScene();
        RunTo(2.1);
        EXPECT_TRUE(c.isAdd());
        EXPECT_TRUE(ads->module->IsRewardedAdReady());
        return c;
    }
};

TEST_P(UpgradeButtonOnRealAds, TheRewardBeforeOrAfterTheCloseGrantsTheFreeStepsOnce) {
    const bool rewardBeforeClose = GetParam();
    UpgradeController& c = FreeOffer(rewardBeforeClose);
    ASSERT_TRUE(c.isAdd());

    ASSERT_TRUE(Click(c));
    RunTo(4.0);
    EXPECT_EQ(data.level, 0) << "nothing while the advert plays";
    RunTo(8.0);
    EXPECT_EQ(data.level, 2) << (rewardBeforeClose ? "reward, then close" : "close, then reward");
    EXPECT_FALSE(c.isAdd());
    EXPECT_FALSE(ads->module->hasPendingRewarded());
    RunTo(20.0);
    EXPECT_EQ(data.level, 2) << "granted once";
}

// One advert, one reward: a second press while the button's advert is on its way asks for
// nothing, where it would have joined the pending request and been granted with it.
TEST_F(UpgradeButtonOnRealAds, ASecondPressWhileTheAdvertIsOnItsWayAsksForNothing) {
    UpgradeController& c = FreeOffer(true);
    ASSERT_TRUE(c.isAdd());

    ASSERT_TRUE(Click(c));
    RunTo(2.2);
    c.Upgrade();  // the second press of a quick double tap
    EXPECT_EQ(ads->requests.rewardeds.size(), 1u);
    RunTo(8.0);
    EXPECT_EQ(data.level, 2) << "rewardCount steps, once";

    // Answered, the button's next request goes out.
    c.WatchAd();
    EXPECT_EQ(ads->requests.rewardeds.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(RewardOrder, UpgradeButtonOnRealAds, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("RewardBeforeClose") : std::string("CloseBeforeReward");
                         });

}  // namespace
}  // namespace pw

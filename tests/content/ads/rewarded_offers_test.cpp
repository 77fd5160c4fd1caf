// The rewarded offers of the game scene's offer panel, against the ad module on the stand-in
// network (one-second adverts that fill at once): offers at their first times and again after
// they are taken or left, boosts for their lengths and the next offer after them, boosts
// replacing rather than stacking, the countdown, nothing granted on any answer but "success",
// the banner, and the big corn's growth, fall, burst and removal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <optional>
#include <string>
#include <vector>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_content.h"
#include "content/templates/big_corn_template.h"
#include "content/templates/offer_buttons.h"
#include "engine/core/runtime.h"
#include "engine/path/path_follower.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_controller.h"
#include "game/ads/interstial_manager.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/upgrade_data.h"
#include "game/production/big_corn_controller1.h"
#include "game/production/corn.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/production/rod.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kAdvertSeconds = 1.0;  // QuickNetwork's

using content::kBigCornOffer;
using content::kFeverOffer;
using content::kIncomeOffer;
using content::kSeedOffer;
using content::kSpeedOffer;

constexpr const char* kXOffers[] = {kSpeedOffer, kSeedOffer, kIncomeOffer};

// Counts the gate channels' raises as a dispenser on the board hears them.
class GateCounter : public Component {
public:
    int opened = 0, closed = 0;
    void Opened() { ++opened; }
    void Closed() { ++closed; }
};

// The shared values the boosts write, and the gate switch.
struct Boosts {
    float money, speedup;
    bool gates;
    bool operator==(const Boosts&) const = default;
};
void PrintTo(const Boosts& b, std::ostream* os) {
    *os << "{money " << b.money << ", speedup " << b.speedup << ", gates " << b.gates << "}";
}

class Offers : public ::testing::Test {
protected:
    Offers() : profile(21) {
        UseAds(QuickNetwork());
        GameAssets& game = runtime.Module<GameAssets>();
        game.assets.LoadEditorValues(content::DefaultDataFolder());
        // The fixture's own tuning, so the timeline below does not move when a designer retunes;
        // the income factor differs from the fever's so a product would show.
        RewardedOfferData& t = game.assets.Get<RewardedOfferData>(content::assets::kRewardedOffers);
        t.bigCornOfferDelay = 60, t.bigCornOfferShown = 10, t.feverOfferDelay = 60, t.xRewardOfferDelay = 30;
        t.feverSeconds = 15, t.feverMultiplier = 2, t.speedRewardSeconds = 30, t.seedRewardSeconds = 15;
        t.incomeRewardSeconds = 30, t.incomeRewardMultiplier = 3, t.rodSpeedup = 1.5f;
        t.bigCornOvershootScale = 4.5f, t.bigCornScale = 4, t.bigCornGrowSeconds = 0.25f;
        t.bigCornBurstSeconds = 10, t.bigCornRemoveSeconds = 1;
        content::RegisterBigCornTemplate(runtime, game);

        GameObject& managers = GameObject::Create("GameManager");
        managers.AddComponent<SaveManager>();
        managers.AddComponent<SaveController>();
        gm = &managers.AddComponent<GManager>();
        GameObject& rodObject = GameObject::Create("Rod");
        rod = &rodObject.AddComponent<Rod>();
        rod->speedData = &speed;
        pacing = &GameObject::Create("InterstialManager").AddComponent<InterstialManager>();
        manager = &content::AddRewardedOffers(game);
        gates = &ListenToGates();
        runtime.RunFrames(1);
        start = runtime.frameTimeTicks();
    }

    GateCounter& ListenToGates() {
        GameObject& object = GameObject::Create("Gate Listener");
        object.SetActive(false);
        GateCounter& counter = object.AddComponent<GateCounter>();
        auto& open = object.AddComponent<VoidEventListener>();
        open.Event = manager->onGateActivated;
        open.Response.AddNoArgs(Ref<GateCounter>(counter), &GateCounter::Opened);
        auto& close = object.AddComponent<VoidEventListener>();
        close.Event = manager->onGateDeactivated;
        close.Response.AddNoArgs(Ref<GateCounter>(counter), &GateCounter::Closed);
        object.SetActive(true);
        return counter;
    }

    void RunTo(double seconds) {
        const Ticks target = start + SecondsToTicks(seconds);
        while (runtime.frameTimeTicks() < target) runtime.RunFrames(1);
    }
    double Now() const { return TicksToSeconds(runtime.frameTimeTicks() - start); }
    // Hidden offers are not found by name in the scene: the manager holds them all.
    GameObject& Offer(const std::string& name) {
        std::vector<GameObject*> offers = {manager->bigCornButton.get(), manager->feverButton.get()};
        for (const Ref<Transform>& x : manager->xRewards) offers.push_back(&x->gameObject());
        for (GameObject* offer : offers)
            if (offer && offer->name() == name) return *offer;
        ADD_FAILURE() << "no offer " << name;
        return *offers[0];
    }
    bool Shown(const char* name) { return Offer(name).activeSelf(); }
    int ShownXOffers() {
        int n = 0;
        for (const char* name : kXOffers) n += Shown(name) ? 1 : 0;
        return n;
    }
    // Lands the x-reward draw on `name`: the drawn offer gives its place to it.
    void ShowXOffer(const char* name) {
        for (const char* other : kXOffers) Offer(other).SetActive(false);
        Offer(name).SetActive(true);
    }
    bool Tap(const char* name) { return runtime.Module<UiSystem>().Click(*Offer(name).GetComponent<Button>()); }
    // The ad module on this network in place of the one before, advertising started and the
    // first adverts loaded.
    void UseAds(const services::AdNetworkSettings& network) {
        ads.reset();
        ads.emplace(network);
        EXPECT_TRUE(ads->StartAndLoad());
    }
    // A tap at `at` less the advert's length; the advert then plays and pays out at `at`.
    void ClaimAt(const char* name, double at) {
        RunTo(at - kAdvertSeconds);
        ASSERT_TRUE(Tap(name)) << name;
        ASSERT_TRUE(RunUntil(runtime, [this] { return !ads->module->hasPendingRewarded(); }, 2 * kAdvertSeconds))
            << name << " answered";
        EXPECT_NEAR(Now(), at, 1e-9) << name << " paid out when its advert had played";
    }
    Boosts Current() const { return {gm->moneyMultiplier, rod->Speedup, manager->isGateActivated}; }

    FreshProfile profile;
    UpgradeData speed{"Speed"};
    Runtime runtime;
    std::optional<StandInAds> ads;
    GManager* gm = nullptr;
    Rod* rod = nullptr;
    InterstialManager* pacing = nullptr;
    RewardedAdManager* manager = nullptr;
    GateCounter* gates = nullptr;
    Ticks start = 0;
};

constexpr Boosts kNeutral{1.0f, 1.0f, false};

TEST_F(Offers, UnclaimedOffersShowAtTheirTimesAndTheBigCornOfferDoesNotComeBack) {
    EXPECT_EQ(ads->requests.bannerShows, 1) << "the banner is asked for once, before the first frame";
    EXPECT_TRUE(ads->network->IsBannerShowing()) << "and shown once it has loaded";
    const struct {
        double at;
        bool bigCorn, fever;
        int xOffers;
    } timeline[] = {
        {30.0 - kFrame, false, false, 0}, {30.0, false, false, 1},  {60.0 - kFrame, false, false, 1},
        {60.0, true, true, 1},            {70.0 - kFrame, true, true, 1}, {70.0, false, true, 1},
        {300.0, false, true, 1},
    };
    for (const auto& row : timeline) {
        RunTo(row.at);
        SCOPED_TRACE(row.at);
        EXPECT_EQ(Shown(kBigCornOffer), row.bigCorn);
        EXPECT_EQ(Shown(kFeverOffer), row.fever);
        EXPECT_EQ(ShownXOffers(), row.xOffers) << "an unclaimed x reward holds back every other";
    }
    EXPECT_TRUE(ads->requests.rewardeds.empty());
    EXPECT_EQ(Current(), kNeutral);
    EXPECT_EQ(ads->requests.bannerShows, 1);
}

// Each boost: its values from the claim for its length, neutral after, and its offer's next
// showing. The claim is the moment the advert pays out, here at 62 s.
struct BoostCase {
    const char* offer;
    Boosts during;
    double lasts;
    bool xReward;  // the end restarts the x-reward timer, else the fever's
    double nextAfterClaim;
    int gateOpenings;
};
void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.offer; }

class OfferBoosts : public Offers, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(OfferBoosts, LastItsLengthAndTheNextOfferFollows) {
    const BoostCase& c = GetParam();
    constexpr double claim = 62.0;
    RunTo(60.0);
    if (c.xReward) ShowXOffer(c.offer);
    RunTo(claim - kAdvertSeconds);
    ASSERT_TRUE(pacing->IsWatchable());
    ClaimAt(c.offer, claim);
    const auto& asked = ads->requests.rewardeds;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].placement, c.offer);
    EXPECT_EQ(asked[0].argString, "gained");
    EXPECT_EQ(asked[0].argInt, 100);
    EXPECT_EQ(Current(), c.during);
    EXPECT_FALSE(pacing->IsWatchable()) << "a paid-out advert restarts the interstitial pacing";
    EXPECT_EQ(gates->opened, c.gateOpenings);

    // The countdown: the face empties and fills up again while the button takes no taps. The
    // payout lands in its frame before that frame's tweens, so the fill has taken one step.
    const AdController& controller = *Offer(c.offer).GetComponent<AdController>();
    EXPECT_FALSE(controller.button->interactable);
    EXPECT_GT(controller.plainImage->fillAmount(), 0.0f);
    EXPECT_LT(controller.plainImage->fillAmount(), 0.01f);
    RunTo(claim + c.lasts / 2.0);
    EXPECT_NEAR(controller.plainImage->fillAmount(), 0.5f, 0.6f);
    EXPECT_GT(controller.plainImage->fillAmount(), 0.0f);
    // A running offer looks running: no advert badge, the seconds left under its name, and its
    // own colours rather than the greyed look of a broken button.
    const std::string idle = controller.caption->text();
    EXPECT_FALSE(controller.adBadge->activeSelf());
    const std::size_t line = idle.find('\n');
    ASSERT_NE(line, std::string::npos) << idle;
    const int left = std::atoi(idle.c_str() + line + 1);
    EXPECT_GE(left, static_cast<int>(std::floor(c.lasts / 2.0))) << idle;
    EXPECT_LE(left, static_cast<int>(std::ceil(c.lasts / 2.0)) + 1) << idle;
    EXPECT_EQ(idle.back(), 's') << idle;
    EXPECT_EQ(controller.button->tint(), Vec4(1.0f));

    RunTo(claim + c.lasts - kFrame);
    EXPECT_EQ(Current(), c.during);
    EXPECT_TRUE(Shown(c.offer));
    RunTo(claim + c.lasts);
    EXPECT_EQ(Current(), kNeutral);
    EXPECT_EQ(gates->closed, c.gateOpenings);
    EXPECT_FALSE(Shown(c.offer)) << "hidden when its countdown ends";
    EXPECT_TRUE(controller.button->interactable) << "ready for its next showing";
    EXPECT_TRUE(controller.adBadge->activeSelf());
    EXPECT_EQ(controller.caption->text().find('s', controller.caption->text().find('\n')), std::string::npos)
        << "its own caption back: " << controller.caption->text();

    auto next = [&] { return c.xReward ? ShownXOffers() : (Shown(kFeverOffer) ? 1 : 0); };
    RunTo(claim + c.nextAfterClaim - kFrame);
    EXPECT_EQ(next(), 0);
    RunTo(claim + c.nextAfterClaim);
    EXPECT_EQ(next(), 1) << "an x reward is drawn again, possibly the same kind";
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferBoosts,
    ::testing::Values(BoostCase{kFeverOffer, {2.0f, 1.5f, true}, 15.0, false, 75.0, 1},
                      BoostCase{kSpeedOffer, {1.0f, 1.5f, false}, 30.0, true, 60.0, 0},
                      BoostCase{kSeedOffer, {1.0f, 1.0f, true}, 15.0, true, 45.0, 1},
                      BoostCase{kIncomeOffer, {3.0f, 1.0f, false}, 30.0, true, 60.0, 0}),
    [](const auto& info) {
        std::string name;  // the placement without its blanks: "Fever Offer" -> "FeverOffer"
        for (const char* c = info.param.offer; *c; ++c)
            if (*c != ' ') name += *c;
        return name;
    });

// Boosts write their value at their start and the neutral one at their end, whatever else runs:
// a later boost replaces an earlier one, and an end takes away a boost still running. A claim's
// time is when its advert pays out, a second after the tap.
TEST_F(Offers, BoostsReplaceOneAnotherAndEndsTakeThemAway) {
    const struct Step {
        double at;
        const char* claim;  // or nothing: only look
        Boosts expected;
    } steps[] = {
        {35.0, kIncomeOffer, {3.0f, 1.0f, false}},
        {61.0, kFeverOffer, {2.0f, 1.5f, true}},     // replaces the income factor, not 6
        {65.0 - kFrame, nullptr, {2.0f, 1.5f, true}},
        {65.0, nullptr, {1.0f, 1.5f, true}},          // the income boost's end takes the fever's factor
        {70.0, kSeedOffer, {1.0f, 1.5f, true}},       // the draw put in place of the next x reward
        {76.0 - kFrame, nullptr, {1.0f, 1.5f, true}},
        {76.0, nullptr, kNeutral},                    // the fever's end closes the seed reward's gates
        {85.0 - kFrame, nullptr, kNeutral},
        {85.0, nullptr, kNeutral},                    // the seed reward's end closes them again
    };
    RunTo(30.0);
    ShowXOffer(kIncomeOffer);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        if (step.claim) {
            RunTo(step.at - kAdvertSeconds);
            if (std::string(step.claim) == kSeedOffer) ShowXOffer(kSeedOffer);
            ClaimAt(step.claim, step.at);
        } else {
            RunTo(step.at);
        }
        EXPECT_EQ(Current(), step.expected);
    }
    EXPECT_EQ(gates->opened, 2);
    EXPECT_EQ(gates->closed, 2) << "each end closes, without counting openings";
}

// Only "success" grants. Every other answer, or none at all, leaves the offer as it was: still
// shown, tappable, nothing granted, the pacing untouched. The answers come from the network as
// it is set: a player who skips the advert, nothing loaded, no module, an advert still playing.
TEST_F(Offers, NothingIsGrantedWithoutSuccessAndTheOfferStays) {
    enum class Answer { ClosedWithoutReward, NotReady, NoModule, Showing, FailedText, ClosedText, SucceededText };
    const struct {
        Answer answer;
        const char* what;
    } cases[] = {
        {Answer::ClosedWithoutReward, "fail after the advert"}, {Answer::NotReady, "fail at once"},
        {Answer::NoModule, "no answer"},                        {Answer::Showing, "succeeded, outcome pending"},
        {Answer::FailedText, "failed"},                         {Answer::ClosedText, "closed"},
        {Answer::SucceededText, "succeeded"},
    };
    services::AdNetworkSettings skipped = QuickNetwork(), empty = QuickNetwork(), endless = QuickNetwork();
    skipped.skipAfterSeconds = 0.2f;
    empty.fillRate = 0.0f;
    endless.advertSeconds = 1000.0f;
    RunTo(60.0);
    ShowXOffer(kSeedOffer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool watchable = pacing->IsWatchable();
        if (c.answer == Answer::ClosedWithoutReward) UseAds(skipped);
        if (c.answer == Answer::NotReady) {
            ads.reset();
            ads.emplace(empty);
            ads->Start();
        }
        if (c.answer == Answer::NoModule) ads.reset();
        for (const char* name : {kFeverOffer, kBigCornOffer, kSeedOffer}) {
            switch (c.answer) {
                case Answer::ClosedWithoutReward:
                    ASSERT_TRUE(Tap(name));
                    ASSERT_TRUE(RunUntil(runtime, [this] { return ads->Idle() && ads->module->IsRewardedAdReady(); },
                                         1.0 + OVMax::kRewardAfterCloseSeconds))
                        << "skipped, answered once no reward came, and replaced";
                    break;
                case Answer::NotReady:
                case Answer::NoModule:
                    ASSERT_TRUE(Tap(name));
                    break;
                case Answer::Showing:
                    UseAds(endless);  // each offer's own advert, still on screen when the case ends
                    ASSERT_TRUE(Tap(name));
                    runtime.RunFrames(1);
                    ASSERT_TRUE(ads->network->IsShowingAdvert());
                    ASSERT_TRUE(ads->module->hasPendingRewarded());
                    break;
                case Answer::FailedText:
                case Answer::ClosedText:
                case Answer::SucceededText: {
                    const char* status = c.answer == Answer::FailedText   ? "failed"
                                         : c.answer == Answer::ClosedText ? "closed"
                                                                          : "succeeded";
                    Offer(name).GetComponent<AdController>()->OnAdWatched(status, "gained", 100);
                    break;
                }
            }
            EXPECT_TRUE(Shown(name)) << name;
            EXPECT_TRUE(Offer(name).GetComponent<Button>()->IsInteractable()) << name;
        }
        if (c.answer == Answer::NotReady) {
            EXPECT_EQ(ads->requests.rewardeds.size(), 3u) << "each one asked";
        }
        RunTo(Now() + 0.5);  // short: every case runs within the big-corn offer's 10 s on screen
        EXPECT_EQ(Current(), kNeutral);
        EXPECT_EQ(gates->opened, 0);
        EXPECT_EQ(pacing->IsWatchable(), watchable);
        EXPECT_EQ(runtime.FindObjectsOfType<BigCornController1>().size(), 0u);
        // The advert still showing would pay out later, and that would be a claim.
        if (c.answer == Answer::Showing) ads.reset();
    }
    EXPECT_LT(Now(), 70.0) << "the big-corn offer was shown throughout";
}

TEST_F(Offers, AClaimedBigCornOfferDropsBigCornsThatGrowFallBurstAndGo) {
    RunTo(64.0);
    ASSERT_TRUE(Shown(kBigCornOffer));
    ClaimAt(kBigCornOffer, 65.0);
    EXPECT_FALSE(Shown(kBigCornOffer)) << "the big-corn offer has no countdown";
    std::vector<BigCornController1*> corns = runtime.FindObjectsOfType<BigCornController1>();
    ASSERT_EQ(corns.size(), manager->bigCornSpawnPoints.size());
    std::vector<Ref<GameObject>> big, pieces;
    for (size_t i = 0; i < corns.size(); ++i) {
        big.emplace_back(corns[i]->gameObject());
        EXPECT_EQ(corns[i]->transform().position(), manager->bigCornSpawnPoints[i]->position());
        // Grown from nothing by one frame: the payout lands before the frame's tweens.
        EXPECT_NEAR(corns[i]->transform().localScale().x, 4.5f * static_cast<float>(kFrame) / 0.25f, 1e-4f);
        for (const Ref<GameObject>& piece : corns[i]->Corn) pieces.push_back(piece);
    }
    ASSERT_FALSE(pieces.empty());
    auto scale = [&] { return big[0]->transform().localScale().x; };
    auto kinematic = [&] { return big[0]->GetComponent<Rigidbody>()->isKinematic(); };

    RunTo(65.25 - kFrame);
    EXPECT_NEAR(scale(), 4.5f, 1e-3f);
    EXPECT_TRUE(kinematic());
    RunTo(65.5 - kFrame);
    EXPECT_NEAR(scale(), 4.0f, 1e-3f);
    RunTo(65.5 + kFrame);
    EXPECT_FALSE(kinematic()) << "falls once it has its size";
    const float dropFrom = big[0]->transform().position().y;
    RunTo(66.0);
    EXPECT_LT(big[0]->transform().position().y, dropFrom);

    RunTo(75.0 - kFrame);
    for (const Ref<GameObject>& piece : pieces) EXPECT_FALSE(piece->activeSelf());
    RunTo(75.0);
    for (const Ref<GameObject>& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_EQ(piece->transform().parent(), nullptr);
        EXPECT_FALSE(piece->GetComponent<Rigidbody>()->isKinematic());
    }
    for (const Ref<GameObject>& corn : big) EXPECT_FALSE(corn->GetComponent<BigCornController1>()->mesh->visible);
    RunTo(75.0 + kFrame);
    for (const Ref<GameObject>& piece : pieces) {
        EXPECT_EQ(piece->GetComponent<Corn>(), nullptr);
        EXPECT_EQ(piece->GetComponent<PathFollower>(), nullptr);
        EXPECT_NEAR(piece->transform().lossyScale().x, 1.0f, 1e-4f) << "normal popped corn once loose";
    }
    RunTo(76.0 - kFrame);
    for (const Ref<GameObject>& corn : big) EXPECT_TRUE(corn);
    RunTo(76.0 + kFrame);
    for (const Ref<GameObject>& corn : big) EXPECT_FALSE(corn);
    for (const Ref<GameObject>& piece : pieces) EXPECT_TRUE(piece) << "the pieces stay for the box";

    RunTo(125.0 - kFrame);
    EXPECT_FALSE(Shown(kBigCornOffer));
    RunTo(125.0);
    EXPECT_TRUE(Shown(kBigCornOffer));
    RunTo(135.0);
    EXPECT_FALSE(Shown(kBigCornOffer));
}

TEST_F(Offers, TheBigKernelTriggerEmptiesTheBudgetOfItsOwnKernel) {
    GameObject& kernel = GameObject::Create("Big Kernel");
    Corn& corn = kernel.AddComponent<Corn>();
    corn.popcornTimer = 7.5f;
    kernel.AddComponent<BigCornController>().bigcorn();
    EXPECT_EQ(corn.popcornTimer, 0.0f);
    GameObject::Create("No Kernel").AddComponent<BigCornController>().bigcorn();  // nothing to empty
}

}  // namespace
}  // namespace pw::test

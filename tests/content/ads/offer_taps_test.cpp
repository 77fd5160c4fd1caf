// Taps on a rewarded offer in the booted game, with its own ad module on the stand-in network
// (retuned to fill at once and play a one-second advert): a second tap while the offer's advert
// is on its way asks for nothing, so one advert grants one reward; after the advert's answer, a
// reward or none, the offer takes a tap again; a reward the network reports after the close is
// still granted, once; and a request made elsewhere while the offer's advert plays is refused
// alone, the offer keeping its answer.
//
// The stand-in's overlay covers the screen the moment an advert starts, so no tap reaches the
// game while one plays. A real network takes a moment to put its advert up, and a quick second
// tap lands on the offer then: the overlay is switched off here to let the scripted taps through.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "content/scenes/asset_names.h"
#include "content/scenes/game_content.h"
#include "content/templates/advert_overlay.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_controller.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/rewarded_offer_data.h"
#include "game/foundation/stored_keys.h"
#include "game/production/rewarded_ad_manager.h"
#include "sdk/ads/ov_max.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "sdk/services/ad_network.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"
#include "tests/support/loopback_server.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

constexpr LocalDateTime kToday{2024, 6, 12, 10, 0, 0, {}};

// Hears the grants of one offer, beside the reward the scene binds to it.
class GrantCounter : public Component {
public:
    int grants = 0;
    void Count() { ++grants; }
};

class OfferTaps : public ::testing::Test {
protected:
    OfferTaps() {
        OVTrackingAutorization::ClearConf();
        // The calendar was already seen today, so it does not cover the offers.
        LocalClock::SetSource([] { return kToday; });
        PlayerPrefs::Current().SetInt(keys::kDay, kToday.day);
        bool consentEnded = false;
        const OVSubscription heard =
            OVTrackingAutorization::OnInitialized.Subscribe([&consentEnded] { consentEnded = true; });
        content::BootGame(runtime);
        // Advertising starts when the consent sequence has ended, which waits on the loopback lookup.
        EXPECT_TRUE(RunFramesUntil(runtime, [&] { return consentEnded; }));
        OVTrackingAutorization::OnInitialized.Unsubscribe(heard);
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
        ads.emplace();  // the game's own module, on a network that fills at once and plays for a second
        network = ads->network;
        module = ads->module;
        if (pw::AdvertOverlay* overlay = runtime.FindObjectOfType<pw::AdvertOverlay>()) overlay->set_enabled(false);
        tuning = &GameAssets::Get().assets.Get<RewardedOfferData>(content::assets::kRewardedOffers);
    }
    ~OfferTaps() override {
        LocalClock::ResetSource();
        OVTrackingAutorization::ClearConf();
    }

    // The fever offer on screen with an advert ready for it, and a counter on its grants.
    AdController& FeverOnScreen() {
        GameObject& fever = *RewardedAdManager::instance->feverButton;
        EXPECT_TRUE(RunUntil(runtime, [&] { return fever.activeInHierarchy(); }, tuning->feverOfferDelay + 1.0));
        EXPECT_TRUE(ads->RewardedReady());
        AdController& offer = *fever.GetComponent<AdController>();
        if (!counter) {
            GrantCounter& c = GameObject::Create("Grant Counter").AddComponent<GrantCounter>();
            counter = Ref<GrantCounter>(c);
            offer.onAdWatched.AddNoArgs(counter, &GrantCounter::Count, "GrantCounter.Count");
        }
        return offer;
    }
    // A finger on the button's middle in the next frame, as a player's tap (down, then up).
    void TapNext(GameObject& button, int framesAhead = 1) {
        Vec2 corners[4];
        button.GetComponent<RectTransform>()->GetScreenCorners(corners);
        const Vec2 centre = 0.25f * (corners[0] + corners[1] + corners[2] + corners[3]);
        runtime.Module<InputSystem>().scripted().Tap(runtime.frameCount() + framesAhead, centre);
    }
    // Two taps two frames apart, the quickest a finger can tap twice, and the frames they take.
    void DoubleTap(GameObject& button) {
        TapNext(button, 1);
        TapNext(button, 3);
        runtime.RunFrames(4);
    }

    // Until the advert on screen has played and closed.
    bool AdvertOver() {
        return RunUntil(runtime, [&] { return !network->IsShowingAdvert(); }, network->settings.advertSeconds + 2.0);
    }
    // Requests of a rewarded advert made of the hub, and adverts the network was asked to show.
    std::size_t Asked() const { return ads->requests.rewardeds.size(); }
    int Shows() const {
        int shows = 0;
        for (const std::string& call : network->calls()) shows += call.rfind("show REWARDED", 0) == 0;
        return shows;
    }

    FreshProfile profile{31};
    Runtime runtime;
    GeolocationStub geolocation;
    std::optional<BootedAds> ads;
    Ref<services::AdNetwork> network;
    Ref<OVMax> module;
    Ref<GrantCounter> counter;
    const RewardedOfferData* tuning = nullptr;
};

TEST_F(OfferTaps, ADoubleTapWatchesOneAdvertAndGrantsOnceThenTheNextShowingTakesATapAgain) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    ASSERT_TRUE(network && module);
    ASSERT_TRUE(network->settings.rewardBeforeClose);
    AdController& fever = FeverOnScreen();

    DoubleTap(fever.gameObject());
    EXPECT_EQ(Asked(), 1u) << "the second tap asked for no advert";
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(fever.requestPending());
    ASSERT_TRUE(AdvertOver());
    EXPECT_EQ(counter->grants, 1);
    EXPECT_EQ(GManager::instance->moneyMultiplier, tuning->feverMultiplier) << "the fever itself runs";
    EXPECT_FALSE(fever.requestPending());

    // The fever ends and its offer comes back: the answered request holds nothing back.
    runtime.RunSeconds(tuning->feverSeconds);
    ASSERT_FALSE(fever.gameObject().activeSelf()) << "hidden after its countdown";
    FeverOnScreen();
    DoubleTap(fever.gameObject());
    ASSERT_TRUE(AdvertOver());
    EXPECT_EQ(Asked(), 2u);
    EXPECT_EQ(counter->grants, 2);
}

// An advert that ends without its reward: the answer is "fail", and the offer stays.
struct UnpaidAdvert {
    const char* name;
    void (*apply)(services::AdNetworkSettings&);
    bool skipped;  // closed before its end, rather than played through
};
void PrintTo(const UnpaidAdvert& advert, std::ostream* os) { *os << advert.name; }

class OfferTapsAfterAnUnpaidAdvert : public OfferTaps, public ::testing::WithParamInterface<UnpaidAdvert> {};

TEST_P(OfferTapsAfterAnUnpaidAdvert, TheOfferStaysAndTakesATapAgain) {
    ASSERT_TRUE(network && module);
    AdController& fever = FeverOnScreen();
    const services::AdNetworkSettings usual = network->settings;
    GetParam().apply(network->settings);

    DoubleTap(fever.gameObject());
    ASSERT_TRUE(AdvertOver());
    std::string close;
    for (const std::string& call : network->calls())
        if (call.starts_with("close REWARDED")) close = call;
    EXPECT_EQ(close.ends_with(" skipped"), GetParam().skipped) << close;
    runtime.RunSeconds(OVMax::kRewardAfterCloseSeconds + 0.5);  // the wait for a late reward is over
    EXPECT_EQ(counter->grants, 0);
    EXPECT_TRUE(fever.gameObject().activeSelf()) << "the offer stays";
    EXPECT_FALSE(fever.requestPending());

    network->settings = usual;
    ASSERT_TRUE(ads->RewardedReady());
    DoubleTap(fever.gameObject());
    ASSERT_TRUE(AdvertOver());
    EXPECT_EQ(Asked(), 2u);
    EXPECT_EQ(counter->grants, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Unpaid, OfferTapsAfterAnUnpaidAdvert,
    ::testing::Values(UnpaidAdvert{"SkippedBeforeItsEnd", [](services::AdNetworkSettings& s) { s.skipAfterSeconds = 0.5f; }, true}),
    [](const ::testing::TestParamInfo<UnpaidAdvert>& info) { return std::string(info.param.name); });

// Many networks report the reward after the close: the offer is granted all the same, once,
// when both have come.
TEST_F(OfferTaps, ARewardReportedAfterTheCloseIsGrantedOnce) {
    ASSERT_TRUE(network && module);
    AdController& fever = FeverOnScreen();
    network->settings.rewardBeforeClose = false;
    DoubleTap(fever.gameObject());
    ASSERT_TRUE(AdvertOver());
    runtime.RunSeconds(OVMax::kRewardAfterCloseSeconds + 0.5);
    EXPECT_EQ(counter->grants, 1);
    EXPECT_FALSE(fever.requestPending());
    EXPECT_EQ(GManager::instance->moneyMultiplier, tuning->feverMultiplier) << "the fever runs";
}

// A request made elsewhere while the offer's advert is on screen is answered "fail" at once, and
// only it: the offer's request keeps its answer, and the reward is the offer's.
TEST_F(OfferTaps, ARequestMadeWhileTheOffersAdvertPlaysIsRefusedAlone) {
    ASSERT_TRUE(network && module);
    AdController& fever = FeverOnScreen();
    GameObject* other = nullptr;
    for (const Ref<Transform>& offer : RewardedAdManager::instance->xRewards)
        if (offer->gameObject().activeSelf()) other = &offer->gameObject();
    ASSERT_NE(other, nullptr) << "an x-reward offer waits on screen since " << tuning->xRewardOfferDelay << " s";

    TapNext(fever.gameObject(), 1);
    TapNext(*other, 3);
    runtime.RunFrames(4);
    ASSERT_EQ(Asked(), 2u) << "the other offer asked too";
    ASSERT_EQ(Shows(), 1);
    EXPECT_TRUE(module->hasPendingRewarded());
    EXPECT_TRUE(fever.requestPending()) << "the offer still waits for its answer";
    EXPECT_FALSE(other->GetComponent<AdController>()->requestPending()) << "the other was told \"fail\"";
    ASSERT_TRUE(AdvertOver());
    EXPECT_EQ(counter->grants, 1) << "its advert played for the offer that asked";
    EXPECT_FALSE(fever.requestPending());
    EXPECT_EQ(module->_rewardedPlacementName, fever.gameObject().name()) << "the reward logged under the offer's placement";
}

}  // namespace
}  // namespace pw::test

// The advert overlay over the stand-in network: hidden until an advert plays, then a full-screen
// panel counting down; its close button works only once the advert has played, and pressing it
// then ends the advert (the reward and the close follow). Where the network allows a skip, the
// button works from then on, and a rewarded advert closed before its end earns nothing. A
// player's tap on the panel's body, or on the banner strip, is a click: with the ad module on the
// network, the tap (scripted through the engine's input) ends as the module's analytics ad events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/templates/advert_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "sdk/services/ad_network.h"
#include "tests/support/standin_ads.h"

namespace pw {
namespace {

using Texts = std::vector<std::string>;

// A network in the window (adverts wait for the close button) with its overlay, a rewarded
// advert loaded, and its rewards and closes counted.
class AdvertOverlay : public ::testing::Test {
protected:
    void Build(float advertSeconds, float skipAfterSeconds) {
        GameObject& object = GameObject::Create("AdNetwork");
        network = &object.AddComponent<services::AdNetwork>();
        network->settings.fillRate = 1.0f;
        network->settings.loadLatencySeconds = 0.5f;
        network->settings.advertSeconds = advertSeconds;
        network->settings.skipAfterSeconds = skipAfterSeconds;
        network->settings.closeByItself = false;
        content::BuildAdvertOverlay(*network);
        overlay = rt.FindObjectOfType<pw::AdvertOverlay>();
        ASSERT_TRUE(overlay);
        network->Rewarded.OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string&, const services::AdNetworkReward&, const services::AdNetworkAdInfo&) { ++rewards; });
        network->Rewarded.OnAdHiddenEvent.Subscribe([this](const std::string&, const services::AdNetworkAdInfo&) { ++closes; });
        network->LoadRewardedAd("unit");
        rt.RunSeconds(1.0);
    }

    Runtime rt;
    Ref<services::AdNetwork> network;
    Ref<pw::AdvertOverlay> overlay;
    int rewards = 0, closes = 0;
};

TEST_F(AdvertOverlay, CountsDownAndClosesOnlyOnceTheAdvertHasPlayed) {
    Build(3.0f, -1.0f);
    EXPECT_FALSE(overlay->panel->activeSelf());
    network->ShowRewardedAd("unit");
    rt.RunSeconds(1.0);
    EXPECT_TRUE(overlay->panel->activeSelf());
    EXPECT_EQ(overlay->title->text(), "Rewarded advert");
    EXPECT_EQ(overlay->countdown->text(), "Ends in 2 s");
    EXPECT_FALSE(overlay->closeButton->IsInteractable());
    EXPECT_FALSE(overlay->closeButton->Press());

    rt.RunSeconds(5.0);  // played, and waiting for the player
    EXPECT_TRUE(overlay->panel->activeSelf());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(overlay->closeButton->Press());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    rt.RunFrames(1);
    EXPECT_FALSE(overlay->panel->activeSelf());
}

TEST_F(AdvertOverlay, ASkipAllowedEarlyClosesARewardedAdvertWithoutItsReward) {
    Build(10.0f, 2.0f);
    network->ShowRewardedAd("unit");
    rt.RunSeconds(1.5);
    EXPECT_FALSE(overlay->closeButton->IsInteractable()) << "not yet skippable";
    EXPECT_FALSE(overlay->closeButton->Press());
    rt.RunSeconds(1.0);
    EXPECT_EQ(closes, 0) << "the window waits for the player";
    EXPECT_TRUE(overlay->closeButton->IsInteractable());
    EXPECT_EQ(overlay->countdown->text(), "Ends in 8 s");
    EXPECT_TRUE(overlay->closeButton->Press());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
    rt.RunSeconds(10.0);
    EXPECT_EQ(rewards, 0) << "nothing comes of the skipped advert later";
    EXPECT_FALSE(overlay->panel->activeSelf());
}

class AdvertOverlayTaps : public ::testing::Test {
protected:
    AdvertOverlayTaps() {
        services::AdNetworkSettings settings;
        settings.fillRate = 1.0f;
        settings.loadLatencySeconds = 0.5f;
        settings.advertSeconds = 3.0f;
        settings.bannerRefreshSeconds = 0.0f;
        settings.closeByItself = false;  // as in the window
        ads.emplace(settings);
        content::BuildAdvertOverlay(*ads->network);
        overlay = rt.FindObjectOfType<pw::AdvertOverlay>();
        ads->Start();
        rt.RunSeconds(1.0);
        ads->events.clear();
    }
    // A tap (press and release) at a screen point, a frame from now, and two frames to feel it.
    void TapAt(Vec2 point) {
        Input::System().scripted().Tap(rt.frameCount() + 1, point);
        rt.RunFrames(3);
    }
    static Vec2 CentreOf(const GameObject& object) {
        Vec2 corners[4];
        object.GetComponent<RectTransform>()->GetScreenCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    // A point of the panel far from its close button and its labels.
    static Vec2 Body() { return Vec2(Screen::Width() * 0.5f, Screen::Height() * 0.85f); }
    Texts Clicks() const {
        Texts out;
        for (const std::string& e : ads->events)
            if (e.rfind("Clicked", 0) == 0 || e.rfind("Undefined", 0) == 0) out.push_back(e);
        return out;
    }

    Runtime rt;
    std::optional<test::StandInAds> ads;
    Ref<pw::AdvertOverlay> overlay;
};

// Taps on the close button are never clicks (before the advert has played it does nothing;
// after, it closes); a tap on the body clicks once per advert.
TEST_F(AdvertOverlayTaps, ATapOnTheAdvertsBodyIsItsClick) {
    OVMediation::ShowRewarded(nullptr, "Speed Up", "SpeedUp", 0);
    rt.RunFrames(2);
    ASSERT_TRUE(overlay->panel->activeSelf());
    const Vec2 close = CentreOf(overlay->closeButton->gameObject());
    TapAt(close);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(ads->network->IsShowingAdvert());
    EXPECT_EQ(overlay->hint->text(), "Tap the advert to learn more");
    TapAt(Body());
    EXPECT_EQ(Clicks(), (Texts{"Clicked RewardedVideo StandInNetwork Speed Up"}));
    EXPECT_EQ(overlay->hint->text(), "The advertiser's page would open now");
    TapAt(Body());
    EXPECT_EQ(Clicks().size(), 1u) << "one click per advert";
    EXPECT_EQ(ads->network->advertiserPages().size(), 1u);
    rt.RunSeconds(3.0);
    TapAt(close);
    EXPECT_FALSE(ads->network->IsShowingAdvert());
    EXPECT_EQ(Clicks().size(), 1u);

    // The next advert is clicked on its own; an interstitial's click reaches the network only.
    int interstitialClicks = 0;
    ads->network->Interstitial.OnAdClickedEvent.Subscribe(
        [&](const std::string&, const services::AdNetworkAdInfo&) { ++interstitialClicks; });
    OVMediation::ShowInterstial(nullptr, "Swipe Interstial", "", 0);
    rt.RunFrames(2);
    TapAt(Body());
    EXPECT_EQ(interstitialClicks, 1);
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(ads->network->clicks(), 2);
}

// The banner strip shows while the banner does; its tap clicks and opens the full-screen view,
// which the close button closes, and the strip is back.
TEST_F(AdvertOverlayTaps, ATapOnTheBannerClicksAndExpandsIt) {
    EXPECT_FALSE(overlay->banner->activeSelf());
    OVMediation::ShowBanner();
    rt.RunFrames(2);
    ASSERT_TRUE(overlay->banner->activeSelf());
    TapAt(CentreOf(*overlay->banner));
    EXPECT_EQ(Clicks(), (Texts{"Clicked Banner StandInNetwork default", "Undefined Banner StandInNetwork default"}));
    EXPECT_TRUE(ads->network->IsBannerExpanded());
    EXPECT_TRUE(overlay->panel->activeSelf());
    EXPECT_FALSE(overlay->banner->activeSelf());
    EXPECT_EQ(overlay->title->text(), "Banner advert");
    TapAt(Body());
    EXPECT_EQ(Clicks().size(), 2u) << "the open view takes no further click";
    TapAt(CentreOf(overlay->closeButton->gameObject()));
    EXPECT_FALSE(ads->network->IsBannerExpanded());
    rt.RunFrames(1);
    EXPECT_FALSE(overlay->panel->activeSelf());
    EXPECT_TRUE(overlay->banner->activeSelf());

    OVMediation::HideBanner();
    rt.RunFrames(1);
    EXPECT_FALSE(overlay->banner->activeSelf());
    TapAt(CentreOf(*overlay->banner));
    EXPECT_EQ(Clicks().size(), 2u);
}

}  // namespace
}  // namespace pw

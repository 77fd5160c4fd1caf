// The advert overlay over the stand-in network: hidden until an advert plays, then a full-screen
// panel counting down; its close button works only once the advert has played, and pressing it
// then ends the advert (the reward and the close follow). Where the network allows a skip, the
// button works from then on, and a rewarded advert closed before its end earns nothing.
#include <gtest/gtest.h>

#include <string>

#include "content/templates/advert_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/services/ad_network.h"

namespace pw {
namespace {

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
        overlay = rt.FindObjectOfType<content::AdvertOverlay>();
        ASSERT_TRUE(overlay);
        network->Rewarded.OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string&, const services::AdNetworkReward&, const services::AdNetworkAdInfo&) { ++rewards; });
        network->Rewarded.OnAdHiddenEvent.Subscribe([this](const std::string&, const services::AdNetworkAdInfo&) { ++closes; });
        network->LoadRewardedAd("unit");
        rt.RunSeconds(1.0);
    }

    Runtime rt;
    Ref<services::AdNetwork> network;
    Ref<content::AdvertOverlay> overlay;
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

}  // namespace
}  // namespace pw

// The consent questions of a first launch in the booted game: the tracking prompt and the GDPR
// panel stay in sight over the game scene's opening fade (what takes a tap is what the player
// sees there), and the GDPR panel, which asks for the privacy policy to be read, opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "engine/platform/open_url.h"
#include "engine/platform/tracking_prompt.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/economy/upgrade_manager.h"
#include "sdk/consent/ov_gdpr.h"
#include "sdk/consent/ov_platform_att.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"
#include "tests/support/loopback_server.h"

namespace pw::test {
namespace {

constexpr const char* kInTheGdpr = R"({"status":"success","countryCode":"FR","region":"IDF"})";

class ConsentOverTheOpening : public ::testing::Test {
protected:
    ~ConsentOverTheOpening() override {
        OVTrackingAutorization::ClearConf();
        TrackingPrompt::Reset();
    }
    // Boots, waits for the question on screen, then for the game scene's first frame, when its
    // opening image covers the screen.
    void BootUntilTheOpeningFade(const std::function<bool()>& asking) {
        OVTrackingAutorization::ClearConf();
        content::BootGame(runtime);
        ASSERT_TRUE(RunFramesUntil(runtime, asking)) << "the question is on screen in the opening scene";
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
        runtime.RunFrames(1);
        ASSERT_NE(runtime.Find("Opening Overlay"), nullptr) << "the opening image still covers the game";
    }
    UiSystem& ui() { return runtime.Module<UiSystem>(); }
    // The graphic the player sees at an object's middle: the last one drawn there that shows.
    const Graphic* SeenAtMiddleOf(const GameObject& object) {
        Vec2 corners[4];
        object.GetComponent<RectTransform>()->GetScreenCorners(corners);
        const Vec2 middle = (corners[0] + corners[2]) * 0.5f;
        const std::vector<Graphic*> drawn = ui().DrawList();
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            const Graphic* g = *it;
            if (g->color().w * GroupStateOf(g->gameObject()).alpha <= 0.0f) continue;
            if (g->rectTransform()->ContainsScreenPoint(middle)) return g;
        }
        return nullptr;
    }
    void ExpectSeen(const GameObject& object) {
        const Graphic* seen = SeenAtMiddleOf(object);
        ASSERT_NE(seen, nullptr) << object.name();
        EXPECT_TRUE(seen->transform().IsChildOf(object.transform()))
            << object.name() << " is covered by " << seen->gameObject().name();
    }

    FreshProfile profile{41};
    Runtime runtime;
};

TEST_F(ConsentOverTheOpening, TheTrackingPromptStaysInSightAndItsAnswerIsTheOneSeen) {
    TrackingPrompt::SetPlatformAsks(true);
    GeolocationStub geolocation;
    OVPlatformATT* att = nullptr;
    BootUntilTheOpeningFade([&] {
        att = runtime.FindObjectOfType<OVPlatformATT>();
        return att && att->ATTPanel->activeInHierarchy();
    });
    GameObject& allow = *runtime.Find("Allow Button");
    GameObject& deny = *runtime.Find("Deny Button");
    ExpectSeen(allow);
    ExpectSeen(deny);
    ASSERT_TRUE(ui().Click(*allow.GetComponent<Button>()));
    EXPECT_EQ(TrackingPrompt::Status(), TrackingStatus::Authorized);
}

TEST_F(ConsentOverTheOpening, TheGdprPanelStaysInSightAndOpensThePolicyTheGameOpens) {
    GeolocationStub geolocation(kInTheGdpr);
    OVGDPR* gdpr = nullptr;
    BootUntilTheOpeningFade([&] {
        gdpr = runtime.FindObjectOfType<OVGDPR>();
        return gdpr && gdpr->GPDR->activeInHierarchy();
    });
    GameObject& link = *runtime.Find("Privacy Policy Link");
    ExpectSeen(link);
    ExpectSeen(gdpr->PlayButton->gameObject());
    for (Toggle* toggle : runtime.FindObjectsOfType<Toggle>())
        if (toggle->transform().IsChildOf(gdpr->GPDR->transform())) ExpectSeen(toggle->gameObject());

    UrlRecorder urls;
    ASSERT_TRUE(ui().Click(*link.GetComponent<Button>()));
    EXPECT_TRUE(gdpr->GPDR->activeInHierarchy()) << "the question stays while the page is read";
    ASSERT_NE(UpgradeManager::instance.get(), nullptr);
    UpgradeManager::instance->PolicyLink();  // what the game's privacy button opens
    const std::vector<std::string> opened = urls.Urls();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_EQ(opened[0], "https://www.popworks.example/privacy-policy/");
}

}  // namespace
}  // namespace pw::test

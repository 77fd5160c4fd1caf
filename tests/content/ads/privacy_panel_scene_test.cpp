// The privacy panel of the booted game: the "Privacy" button opens it over the game inside the
// screen's safe area, its OK button waits for all three toggles and closes it, its link label and
// its policy button open the studio's pages, and the opening image is gone a second into the scene.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"

#include <string>
#include <vector>

#include "content/scenes/game_content.h"
#include "content/templates/privacy_panel.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/open_url.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/stored_keys.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/geolocation_stub.h"

namespace pw {
namespace {

class PrivacyPanelScene : public ::testing::Test {
protected:
    PrivacyPanelScene() {
        // A notched phone, on a day whose calendar was already seen (so no calendar covers the game).
        Screen::SetSize(1125, 2436);
        Screen::SetSafeArea(ScreenRect{0, 102, 1125, 2202});
        LocalClock::SetSource([] { return LocalDateTime{2024, 6, 12, 10, 0, 0, {}}; });
        PlayerPrefs::Current().SetInt(keys::kDay, 12);
        content::BootGame(runtime);
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(1);
    }
    ~PrivacyPanelScene() override {
        LocalClock::ResetSource();
        Screen::Reset();
    }

    GameObject& Object(const char* name) {
        GameObject* object = runtime.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    bool Click(const char* name) { return ui().Click(*Object(name).GetComponent<Button>()); }
    Vec2 CentreOf(const GameObject& object) {
        Vec2 corners[4];
        object.GetComponent<RectTransform>()->GetScreenCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    // The screen point in the middle of the first character of `word` on a label.
    Vec2 WordOn(const Text& label, const std::string& word) {
        const size_t index = label.displayText().find(word);
        for (const GlyphBox& g : label.LayoutGlyphs())
            if (g.index == index) return Apply(label.gameObject().GetComponent<RectTransform>()->localToScreen(), g.box.center());
        ADD_FAILURE() << word;
        return Vec2(0.0f);
    }
    UiSystem& ui() { return runtime.Module<UiSystem>(); }
    // Lookups by name skip inactive objects: the panel is reached through its controller.
    bool PanelOpen() { return runtime.FindObjectOfType<PrivacyPanelController>()->panel->activeInHierarchy(); }

    test::FreshProfile profile{17};
    Runtime runtime;
    test::GeolocationStub geolocation;  // the game's lookup stays on this machine
    UrlRecorder urls;
};

TEST_F(PrivacyPanelScene, OpensOverTheGameAndClosesThroughTheGatedOkButton) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(Click(content::kPrivacyButtonName));
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(runtime.Find(content::kPrivacyButtonName), nullptr) << "the opening button hides while the panel is open";
    runtime.RunFrames(1);

    // Fitted to the notched screen's safe area.
    const RectTransform& safe = *Object("Safe Area").GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(safe.anchorMin().y, 102.0f / 2436.0f);
    EXPECT_FLOAT_EQ(safe.anchorMax().y, 2304.0f / 2436.0f);

    EXPECT_FALSE(Click("OK Button")) << "locked until the three toggles are on";
    for (const char* toggle : {"Toggle 1", "Toggle 2"}) ui().Tap(CentreOf(Object(toggle)));
    EXPECT_FALSE(Click("OK Button"));
    ui().Tap(CentreOf(Object("Toggle 3")));
    ASSERT_TRUE(Click("OK Button"));
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Object(content::kPrivacyButtonName).activeSelf());

    // The close button closes it whatever the toggles say.
    ASSERT_TRUE(Click(content::kPrivacyButtonName));
    ui().Tap(CentreOf(Object("Toggle 1")));
    ASSERT_TRUE(Click("Close Button"));
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(urls.Urls().empty());
}

TEST_F(PrivacyPanelScene, ItsLinksAndItsPolicyButtonOpenTheStudiosPages) {
    ASSERT_TRUE(Click(content::kPrivacyButtonName));
    runtime.RunFrames(1);
    ui().Tap(WordOn(*Object("Terms Link").GetComponent<Text>(), "terms"));
    ui().Tap(WordOn(*Object("And").GetComponent<Text>(), "and"));  // between the links
    ui().Tap(WordOn(*Object("Policy Link").GetComponent<Text>(), "privacy"));
    ASSERT_TRUE(Click("Privacy Policy Button"));
    EXPECT_EQ(urls.Urls(), (std::vector<std::string>{"http://www.popworks.example/terms-of-use/",
                                                     "http://www.popworks.example/privacy-policy/",
                                                     "https://www.popworks.example/privacy-policy/"}));
}

TEST_F(PrivacyPanelScene, TheOpeningImageIsGoneASecondIntoTheScene) {
    GameObject* overlay = runtime.Find("Opening Overlay");
    ASSERT_NE(overlay, nullptr);
    // The opening's own picture, title and corn and all, fading out as one: no cut to a plain sheet.
    const std::vector<Text*> labels = overlay->GetComponentsInChildren<Text>();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0]->text(), "POPWORKS");
    const CanvasGroup& group = *overlay->GetComponent<CanvasGroup>();
    EXPECT_EQ(group.alpha(), 1.0f);
    runtime.RunSeconds(0.5 + 0.35 / 2.0);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f) << "half faded";
    EXPECT_NE(runtime.Find("Title"), nullptr) << "the title fades with the rest";
    runtime.RunSeconds(1.05 - 0.5 - 0.35 / 2.0);
    EXPECT_EQ(runtime.Find("Opening Overlay"), nullptr);
}

}  // namespace
}  // namespace pw

// What the player sees on every screen of the game, on a 9:16, a 9:19.5 and a 9:21 phone, each
// with a notch's and a home indicator's insets: no two things a finger can tap overlap, none of
// them covers the machine (the dispensers, their gates, the plate, the box during a swipe), every
// one of them and every panel of the heads-up display lies inside the safe area, no panel covers a
// tap target not its own or the machine, and every tap target is at least 44 CSS pixels across.
// The line that says the progress is not saved is on the game's screens, as if saves failed. The machine's bounds are its models' projected through
// the camera the renderer draws with, so a camera that crops the machine on a tall phone fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/templates/notice_panel.h"
#include "content/templates/offer_buttons.h"
#include "content/templates/privacy_panel.h"
#include "engine/platform/save_status.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tap_handler.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/economy/level_controller.h"
#include "game/production/dispenser_controller.h"
#include "sdk/consent/ov_gdpr.h"
#include "sdk/consent/ov_platform_att.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "tests/content/production/board_fixture.h"
#include "tests/support/standin_ads.h"

namespace pw::test {
namespace {

// A phone in CSS pixels, its pixel ratio and its safe-area insets (CSS pixels).
struct Phone {
    const char* name;
    int width, height;
    float ratio;
    float top, bottom;
};
constexpr Phone kPhones[] = {
    {"9:16", 360, 640, 2.0f, 24.0f, 0.0f},
    {"9:19.5", 390, 845, 3.0f, 47.0f, 34.0f},
    {"9:21", 360, 840, 3.0f, 32.0f, 24.0f},
};
constexpr float kMinTargetCss = 44.0f;

// Screen pixels, y up from the bottom-left as the screen reports them.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    bool empty() const { return min.x >= max.x || min.y >= max.y; }
    void Add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Box& b) {
        if (b.empty()) return;
        Add(b.min);
        Add(b.max);
    }
    bool Overlaps(const Box& b, float slack = 0.5f) const {
        return min.x + slack < b.max.x && b.min.x + slack < max.x && min.y + slack < b.max.y && b.min.y + slack < max.y;
    }
    bool Inside(const Box& outer, float slack = 0.5f) const {
        return min.x + slack >= outer.min.x && min.y + slack >= outer.min.y && max.x <= outer.max.x + slack &&
               max.y <= outer.max.y + slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.min.x << "," << b.min.y << ")-(" << b.max.x << "," << b.max.y << ")";
}

Box ScreenBox(const RectTransform& rect) {
    Vec2 corners[4];
    rect.GetScreenCorners(corners);
    Box box;
    for (const Vec2& c : corners) box.Add(c);
    return box;
}

bool IsReceiver(const GameObject& go) {
    auto live = [](const Component* c) { return c && c->isActiveAndEnabled(); };
    return live(go.GetComponent<Button>()) || live(go.GetComponent<Toggle>()) || live(go.GetComponent<TapHandler>());
}

GameObject* ReceiverOf(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent())
        if (IsReceiver(t->gameObject())) return &t->gameObject();
    return nullptr;
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// What a finger can tap now: every receiver whose hit graphics the pointer can reach, with the
// box of those graphics. A receiver under a modal panel's dimmed screen is out of reach.
struct Target {
    std::string name;
    Box box;
};
std::vector<Target> TapTargets() {
    UiSystem& ui = Runtime::Current().Module<UiSystem>();
    std::map<GameObject*, Box> boxes;
    std::vector<GameObject*> order;
    for (Graphic* g : ui.DrawList()) {
        if (!g->raycastTarget) continue;
        const GroupState groups = GroupStateOf(g->gameObject());
        if (groups.alpha <= 0.0f || !groups.blocksRaycasts) continue;
        GameObject* receiver = ReceiverOf(g->gameObject());
        if (!receiver) continue;
        if (!boxes.count(receiver)) order.push_back(receiver);
        boxes[receiver].Add(ScreenBox(*g->rectTransform()));
    }
    std::vector<Target> out;
    for (GameObject* receiver : order) {
        const Box& box = boxes[receiver];
        Graphic* top = ui.Raycast((box.min + box.max) * 0.5f);
        if (!top || ReceiverOf(top->gameObject()) != receiver) continue;
        out.push_back({PathOf(*receiver), box});
    }
    return out;
}

// The projected box of the visible models under `root`, on the screen.
Box ProjectedBox(const GameObject& root, const Mat4& viewProjection) {
    Box box;
    if (!root.activeInHierarchy()) return box;
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    for (MeshRenderer* model : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!model->visible || !model->isActiveAndEnabled()) continue;
        const Mat4 toClip = viewProjection * model->transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f, 1.0f);
            const Vec4 c = toClip * local;
            if (c.w <= 0.0f) continue;
            box.Add((Vec2(c.x, c.y) / c.w * 0.5f + 0.5f) * screen);
        }
    }
    return box;
}

// The parts of the machine a panel must never hide, by name.
std::vector<std::pair<std::string, Box>> MachineParts(Runtime& runtime, bool withBox) {
    const Camera* camera = runtime.FindObjectOfType<Camera>();
    std::vector<std::pair<std::string, Box>> parts;
    if (!camera) return parts;
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    const Mat4 vp = CameraViewProjectionMatrix(*camera, aspect);
    for (DispenserController* d : runtime.FindObjectsOfType<DispenserController>()) {
        // The funnel and the track the kernels ride down (its post runs on behind the plate).
        Box dispenser;
        for (Transform* child : d->transform().children())
            if (child->gameObject().name() == "Body" || child->gameObject().name() == "Track")
                dispenser.Add(ProjectedBox(child->gameObject(), vp));
        parts.push_back({PathOf(d->gameObject()), dispenser});
        if (GameObject* gate = d->xGate.get(); gate && gate->activeInHierarchy())
            parts.push_back({PathOf(*gate), ProjectedBox(*gate, vp)});
    }
    if (GameObject* plate = runtime.Find("Plate")) parts.push_back({"Plate", ProjectedBox(*plate, vp)});
    if (withBox)
        if (PopcornSwiperManager* swiper = PopcornSwiperManager::instance.get(); swiper && swiper->Box)
            parts.push_back({"Box", ProjectedBox(*swiper->Box, vp)});
    return parts;
}

void UsePhone(Runtime& runtime, const Phone& phone) {
    const int w = static_cast<int>(static_cast<float>(phone.width) * phone.ratio);
    const int h = static_cast<int>(static_cast<float>(phone.height) * phone.ratio);
    Screen::SetSize(w, h);
    const float bottom = phone.bottom * phone.ratio;
    Screen::SetSafeArea(ScreenRect{0.0f, bottom, static_cast<float>(w), static_cast<float>(h) - bottom - phone.top * phone.ratio});
    runtime.RunFrames(1);  // the safe-area fitters follow the new screen
}

// The banner strip, when the advert overlay has one: on screen in the game after consent.
void ShowBanner(Runtime& runtime) {
    if (GameObject* banner = runtime.Find("Banner")) banner->SetActive(true);
}

// The named panels of the heads-up display that must sit inside the safe area when shown.
constexpr const char* kHudPanels[] = {"Money Card",          "Progress Row", "Progress Pill", "Banner",
                                     content::kPrivacyButtonName, content::kSaveTroubleName};

// Checks the screen as it stands on every phone; `machine` also checks the machine stays clear.
void CheckScreen(Runtime& runtime, const std::string& screen, bool machine, bool withBox = false) {
    for (const Phone& phone : kPhones) {
        UsePhone(runtime, phone);
        ShowBanner(runtime);
        const std::string where = screen + " at " + phone.name;
        const ScreenRect safe = Screen::SafeArea();
        const Box safeBox{Vec2(safe.x, safe.y), Vec2(safe.x + safe.width, safe.y + safe.height)};
        const std::vector<Target> targets = TapTargets();
        const float minSide = kMinTargetCss * phone.ratio;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Target& t = targets[i];
            const Vec2 size = t.box.max - t.box.min;
            EXPECT_GE(std::min(size.x, size.y) + 0.5f, minSide)
                << where << ": " << t.name << " is " << size.x / phone.ratio << " x " << size.y / phone.ratio << " CSS px";
            EXPECT_TRUE(t.box.Inside(safeBox)) << where << ": " << t.name << " " << t.box << " leaves the safe area " << safeBox;
            for (std::size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_FALSE(t.box.Overlaps(targets[j].box))
                    << where << ": " << t.name << " " << t.box << " overlaps " << targets[j].name << " " << targets[j].box;
        }
        for (const char* name : kHudPanels) {
            GameObject* panel = runtime.Find(name);
            if (!panel || !panel->activeInHierarchy()) continue;
            const Box box = ScreenBox(*panel->GetComponent<RectTransform>());
            EXPECT_TRUE(box.Inside(safeBox)) << where << ": " << name << " " << box << " leaves the safe area " << safeBox;
            const std::string path = PathOf(*panel);
            if (box.empty()) continue;  // a row that only places its children covers nothing itself
            for (const Target& t : targets) {
                if (t.name == path || t.name.rfind(path + "/", 0) == 0) continue;  // its own
                EXPECT_FALSE(box.Overlaps(t.box)) << where << ": " << name << " " << box << " covers " << t.name << " " << t.box;
            }
        }
        if (!machine) continue;
        const auto parts = MachineParts(runtime, withBox);
        ASSERT_FALSE(parts.empty()) << where;
        const Box screenBox{Vec2(0.0f), Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
        for (const auto& [part, box] : parts) {
            ASSERT_FALSE(box.empty()) << where << ": " << part << " is not in view";
            EXPECT_TRUE(box.Inside(screenBox, 1.0f)) << where << ": " << part << " " << box << " is cut off by the screen's edge";
            for (const Target& t : targets)
                EXPECT_FALSE(t.box.Overlaps(box))
                    << where << ": " << t.name << " " << t.box << " covers " << part << " " << box;
            for (const char* name : kHudPanels) {
                GameObject* panel = runtime.Find(name);
                if (!panel || !panel->activeInHierarchy()) continue;
                const Box hud = ScreenBox(*panel->GetComponent<RectTransform>());
                EXPECT_FALSE(hud.Overlaps(box)) << where << ": " << name << " " << hud << " covers " << part << " " << box;
            }
        }
    }
}

class ScreenLayout : public ::testing::Test {
protected:
    ~ScreenLayout() override {
        SetStorageCopyTrouble("");
        Screen::Reset();
    }
    // The progress cannot be saved: its line is shown from the next frame on.
    static void SavesFail() { SetStorageCopyTrouble("QuotaExceededError: The quota has been exceeded."); }
};

// A full board (seven dispensers, a merge to make) with every offer shown at once, then during a
// fever with the gates open.
TEST_F(ScreenLayout, TheGameWithEveryOfferAndItsGatesOpen) {
    Board game({3, 2, 2, 0});
    Runtime& runtime = game.runtime;
    RewardedAdManager& offers = *RewardedAdManager::instance;
    ASSERT_TRUE(game.board().mergeButton && game.board().mergeButton->activeSelf()) << "a merge to make";
    CheckScreen(runtime, "game", true);
    SavesFail();
    runtime.RunFrames(1);
    ASSERT_NE(runtime.Find(content::kSaveTroubleName), nullptr) << "the line is up";
    CheckScreen(runtime, "game with saves failing", true);

    offers.bigCornButton->SetActive(true);
    offers.feverButton->SetActive(true);
    for (const Ref<Transform>& shown : offers.xRewards) {
        for (const Ref<Transform>& offer : offers.xRewards) offer->gameObject().SetActive(offer == shown);
        CheckScreen(runtime, "game with " + shown->gameObject().name(), true);
    }
    for (DispenserController* d : runtime.FindObjectsOfType<DispenserController>()) d->xGate->SetActive(true);
    CheckScreen(runtime, "game during a fever with the gates open", true);
}

TEST_F(ScreenLayout, TheSwipe) {
    Board game({2, 1, 0, 0});
    Runtime& runtime = game.runtime;
    SavesFail();
    PopcornSwiperManager& swiper = *PopcornSwiperManager::instance;
    swiper.OnSwiperNeeded();  // what a full plate raises
    // Halfway through the camera's move, and once it has pulled back and the box has come in.
    runtime.RunSeconds(PopcornSwiperManager::kCameraSeconds * 0.5);
    CheckScreen(runtime, "swipe, camera moving", true);
    runtime.RunSeconds(std::max(PopcornSwiperManager::kCameraSeconds, PopcornSwiperManager::kBoxInSeconds));
    ASSERT_TRUE(swiper.isSlide) << "still sweeping";
    CheckScreen(runtime, "swipe", true, true);
}

TEST_F(ScreenLayout, ThePanels) {
    Board game({1, 0, 0, 0});
    Runtime& runtime = game.runtime;
    SavesFail();

    UiSystem& ui = runtime.Module<UiSystem>();
    ASSERT_TRUE(ui.Click(*runtime.Find(content::kPrivacyButtonName)->GetComponent<Button>()));
    runtime.RunFrames(1);
    CheckScreen(runtime, "privacy", false);
    ASSERT_TRUE(ui.Click(*runtime.Find("Close Button")->GetComponent<Button>()));
    runtime.RunFrames(1);

    // The consent questions, as a first launch in a GDPR country or on a platform that asks shows them.
    for (GameObject* panel : {runtime.FindObjectOfType<OVGDPR>()->GPDR.get(), runtime.FindObjectOfType<OVPlatformATT>()->ATTPanel.get()}) {
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        CheckScreen(runtime, panel->name(), false);
        panel->SetActive(false);
    }

    GameObject& win = *runtime.FindObjectOfType<LevelController>()->winCanvas;
    win.SetActive(true);
    runtime.RunSeconds(4.0);  // faded in, and the "no, thanks" shown
    CheckScreen(runtime, "win panel", false);
}

// Sideways the portrait layout does not fit: the game asks to be turned upright and takes no
// taps until it is.
TEST_F(ScreenLayout, LandscapeAsksForThePhoneUpright) {
    Board game({1, 0, 0, 0});
    Runtime& runtime = game.runtime;
    UiSystem& ui = runtime.Module<UiSystem>();
    Button& income = *runtime.Find("Income Button")->GetComponent<Button>();
    ASSERT_EQ(runtime.Find("Rotate Prompt"), nullptr) << "portrait";

    Screen::SetSize(2532, 1170);
    runtime.RunFrames(1);
    GameObject* prompt = runtime.Find("Rotate Prompt");
    ASSERT_NE(prompt, nullptr) << "landscape";
    EXPECT_FALSE(ui.Click(income)) << "the prompt covers the game";
    const Box sheet = ScreenBox(*prompt->GetComponent<RectTransform>());
    EXPECT_TRUE(sheet.min == Vec2(0.0f) && sheet.max == Vec2(2532.0f, 1170.0f)) << sheet;

    Screen::SetSize(1170, 2532);
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.Find("Rotate Prompt"), nullptr) << "upright again";
    EXPECT_TRUE(ui.Click(income));
}

TEST_F(ScreenLayout, TheOpeningAndTheDailyCalendar) {
    OVTrackingAutorization::ClearConf();
    FreshProfile profile(5);
    LocalClock::SetSource([] { return Board::kToday; });
    Runtime runtime;
    GeolocationStub geolocation;
    content::BootGame(runtime);
    runtime.RunFrames(2);
    ASSERT_NE(runtime.activeSceneIndex(), content::kGameScene);
    CheckScreen(runtime, "opening", false);
    for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
    ASSERT_TRUE(RunUntil(runtime, [&] {
        GameObject* calendar = runtime.Find("Daily Reward Panel");
        return calendar && GroupStateOf(*calendar).alpha >= 1.0f;
    }, 10.0)) << "the calendar fades in after the consent sequence";
    CheckScreen(runtime, "daily calendar", false);
    SavesFail();
    runtime.RunFrames(1);
    CheckScreen(runtime, "daily calendar with saves failing", false);
    LocalClock::ResetSource();
    OVTrackingAutorization::ClearConf();
}

}  // namespace
}  // namespace pw::test

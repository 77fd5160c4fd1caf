// Payouts: the stored balance gains the truncated amount, the channel is raised, and the income
// label shows the exact amount, rises, fades and is gone 3 s after its payout.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_text.h"
#include "game/economy/income_label_layout.h"
#include "game/economy/money_manager.h"
#include "game/foundation/game_assets.h"

namespace pw {
namespace {

// Runs a call from inside a frame's per-frame step, the way kernels and the box pay.
class PayHook final : public Component {
public:
    std::function<void()> call;
    void Update() override {
        if (auto f = std::exchange(call, nullptr)) f();
    }
};

class MoneyChangeCounter final : public Component {
public:
    int calls = 0;
    void OnMoneyChanged() { ++calls; }
};

class MoneyTest : public ::testing::Test {
protected:
    static constexpr const char* kPopIcon = "Coin";
    static constexpr const char* kBoxIcon = "Coin Stack";

    MoneyTest() {
        PlayerPrefs::SetCurrent(prefs.get());
        // One label per payer, told apart by their icons, so that a payout shown with the other
        // payer's label is seen.
        for (const char* icon : {kPopIcon, kBoxIcon}) {
            rt.RegisterTemplate(std::string("Income ") + icon, [icon](GameObject& root) {
                root.AddComponent<WorldText>().set_color(Vec4(1.0f, 1.0f, 1.0f, 0.0f));
                GameObject::Create("Icon", &root.transform()).AddComponent<Image>(icon);
            });
        }
        GameObject& go = GameObject::Create("MoneyManager");
        go.SetActive(false);
        money = &go.AddComponent<MoneyManager>();
        money->incomeEffects = {rt.LoadTemplate(std::string("Income ") + kPopIcon),
                                rt.LoadTemplate(std::string("Income ") + kBoxIcon)};
        money->onMoneyChanged = &GameAssets::Get().channels.Get<VoidEvent>("onMoneyChanged");
        auto& listener = go.AddComponent<VoidEventListener>();
        listener.Event = money->onMoneyChanged;
        counter = &go.AddComponent<MoneyChangeCounter>();
        listener.Response.Add(Ref<MoneyChangeCounter>(counter), &MoneyChangeCounter::OnMoneyChanged);
        hook = &go.AddComponent<PayHook>();
        go.SetActive(true);
        rt.RunFrames(1);
    }
    ~MoneyTest() override { PlayerPrefs::SetCurrent(nullptr); }

    // Pays during the next frame's per-frame step and runs that frame.
    void PayInFrame(int index, Vec3 position, float amount) {
        hook->call = [=, this] { money->Pay(index, position, amount); };
        rt.RunFrames(1);
    }
    static std::string IconOf(const GameObject& label) {
        return label.transform().children()[0]->gameObject().GetComponent<Image>()->sprite;
    }
    std::vector<GameObject*> Labels() const {
        std::vector<GameObject*> out;
        for (GameObject* go : rt.SceneObjects()) {
            if (go->GetComponent<WorldText>()) out.push_back(go);
        }
        return out;
    }

    std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::InMemory();
    Runtime rt;
    MoneyManager* money = nullptr;
    MoneyChangeCounter* counter = nullptr;
    PayHook* hook = nullptr;
};

struct PayCase {
    const char* name;
    int startBalance;
    std::vector<float> amounts;
    int endBalance;
    std::vector<std::string> labels;
};

// Failures and test lists show the case by its name, not as raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class Payouts : public MoneyTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(Payouts, BalanceGainsTheWholePartLabelShowsTheAmount) {
    const PayCase& c = GetParam();
    if (c.startBalance != 0) prefs->SetInt("Money", c.startBalance);
    for (float amount : c.amounts) money->Pay(0, Vec3(1.0f, 0.5f, 2.0f), amount);
    EXPECT_EQ(prefs->GetInt("Money"), c.endBalance);
    EXPECT_EQ(counter->calls, static_cast<int>(c.amounts.size()));
    std::vector<std::string> shown;
    for (GameObject* label : Labels()) shown.push_back(label->GetComponent<WorldText>()->text());
    EXPECT_EQ(shown, c.labels);
}

constexpr int kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, Payouts,
    ::testing::Values(PayCase{"BelowOneAddsNothing", 0, {0.6f}, 0, {"+0.6"}},
                      PayCase{"HalvesAreEachTruncated", 0, {1.5f, 1.5f}, 2, {"+1.5", "+1.5"}},
                      PayCase{"TruncatedNotRounded", 40, {2.9f}, 42, {"+2.9"}},
                      PayCase{"WholeAmounts", 3, {10.0f, 2.5f}, 15, {"+10", "+2.5"}},
                      PayCase{"SevenSignificantDigits", 0, {3.3000002f}, 3, {"+3.3"}},
                      PayCase{"NegativeTruncatesTowardZero", 5, {-1.5f}, 4, {"+-1.5"}},
                      // Guarded where a plain sum would wrap or be undefined.
                      PayCase{"BalanceSaturatesAtTheTop", kMax - 1, {5.0f}, kMax, {"+5"}},
                      PayCase{"HugeAmountSaturates", 0, {1e20f}, kMax, {"+1E+20"}},
                      PayCase{"HugeNegativeSaturates", -5, {-1e20f}, kMin, {"+-1E+20"}},
                      PayCase{"NotANumberAddsNothing", 9, {std::nanf("")}, 9, {"+NaN"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoneyTest, LabelIsPlacedAtThePayoutPositionWithItsTemplate) {
    money->Pay(1, Vec3(0.0f), 10.0f);
    money->Pay(0, Vec3(2.0f, 1.0f, -3.0f), 1.0f);
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->transform().position(), Vec3(0.0f));
    EXPECT_EQ(IconOf(*labels[0]), kBoxIcon);
    EXPECT_EQ(labels[1]->transform().position(), Vec3(2.0f, 1.0f, -3.0f));
    EXPECT_EQ(IconOf(*labels[1]), kPopIcon);
}

TEST_F(MoneyTest, MissingTemplateStillPays) {
    LogCapture log;
    money->Pay(2, Vec3(0.0f), 4.0f);
    EXPECT_EQ(prefs->GetInt("Money"), 4);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_TRUE(Labels().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no income label template 2"));
}

// The label's animation, frame by frame at 60 fps. The payout happens in the per-frame step of
// frame 1; tweens made there take their first step in the same frame, so the 0.55 s rise (33
// frames) ends in frame 33. The drift and fades start from its completion, in the next frame's
// tween step: the icon is clear 15 frames later (0.25 s), the text 27 (0.45 s), the drift ends 45
// (0.75 s) later. The label is destroyed at the end of the frame in which 3 s have passed.
TEST_F(MoneyTest, LabelRisesThenDriftsAndFadesAndIsGoneAfterThreeSeconds) {
    PayInFrame(0, Vec3(0.0f, 1.0f, 0.0f), 2.0f);
    ASSERT_EQ(Labels().size(), 1u);
    const Ref<GameObject> label(Labels()[0]);
    const Ref<WorldText> text(label->GetComponent<WorldText>());
    const Ref<Image> icon(label->transform().children()[0]->gameObject().GetComponent<Image>());
    auto y = [&] { return label->transform().position().y; };
    int frame = 1;
    auto runTo = [&](int target) {
        rt.RunFrames(target - frame);
        frame = target;
    };

    EXPECT_GT(y(), 1.0f);
    EXPECT_GT(text->color().w, 0.0f);
    runTo(32);
    EXPECT_LT(y(), 3.5f);
    EXPECT_LT(text->color().w, 1.0f);
    runTo(33);
    EXPECT_EQ(y(), 3.5f);
    EXPECT_EQ(text->color().w, 1.0f);
    EXPECT_EQ(icon->color().w, 1.0f);

    runTo(33 + 14);
    EXPECT_GT(icon->color().w, 0.0f);
    runTo(33 + 15);
    EXPECT_EQ(icon->color().w, 0.0f);
    EXPECT_GT(text->color().w, 0.0f);
    runTo(33 + 27);
    EXPECT_EQ(text->color().w, 0.0f);
    EXPECT_LT(y(), 4.5f);
    runTo(33 + 45);
    EXPECT_EQ(y(), 4.5f);

    runTo(180);
    EXPECT_TRUE(label);
    runTo(181);
    EXPECT_FALSE(label);
}

TEST_F(MoneyTest, TheRiseIsLinearAndEndsAtAnAbsoluteHeight) {
    PayInFrame(0, Vec3(0.0f, 3.5f - 2.2f, 0.0f), 1.0f);  // starts 2.2 below the top
    const Ref<GameObject> label(Labels()[0]);
    // After 11 of 33 frames (first step included) a linear rise has covered a third.
    rt.RunFrames(10);
    EXPECT_NEAR(label->transform().position().y, 1.3f + 2.2f / 3.0f, 1e-4f);
}

TEST_F(MoneyTest, EachLabelLivesThreeSecondsFromItsOwnPayout) {
    PayInFrame(0, Vec3(0.0f), 1.0f);  // frame 1
    rt.RunFrames(59);
    PayInFrame(1, Vec3(0.0f), 10.0f);  // frame 61
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    const Ref<GameObject> first(labels[0]), second(labels[1]);
    rt.RunFrames(180 - 61);  // to frame 180
    EXPECT_TRUE(first);
    rt.RunFrames(1);  // 181
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    rt.RunFrames(59);  // 240
    EXPECT_TRUE(second);
    rt.RunFrames(1);  // 241
    EXPECT_FALSE(second);
}

// Seen through a camera, labels that would overlap show one sum, labels apart keep their own, and
// none rises into a panel it must keep clear of.
class MoneyLayoutTest : public MoneyTest {
protected:
    MoneyLayoutTest() {
        Screen::SetSize(1080, 1920);
        GameObject& eye = GameObject::Create("Camera");
        eye.transform().SetPosition(Vec3(0.0f, 6.0f, -8.0f));
        eye.transform().SetLocalEulerAngles(Vec3(30.0f, 0.0f, 0.0f));
        camera = &eye.AddComponent<Camera>();
        money->labelCamera = Ref<Camera>(camera);
    }
    ~MoneyLayoutTest() override { Screen::Reset(); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (GameObject* label : Labels()) out.push_back(label->GetComponent<WorldText>()->text());
        return out;
    }
    Camera* camera = nullptr;
};

TEST_F(MoneyLayoutTest, PayoutsThatWouldOverlapShowOneSumAndPayoutsApartTheirOwn) {
    hook->call = [this] {
        for (int i = 0; i < 10; ++i) money->Pay(0, Vec3(0.05f * static_cast<float>(i), 0.5f, 0.0f), 1.5f);
        money->Pay(0, Vec3(-3.0f, 0.5f, 0.0f), 2.0f);  // far to the left
    };
    rt.RunFrames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+15", "+2"}));
    EXPECT_EQ(prefs->GetInt("Money"), 12) << "each payout's whole part, as before";
    EXPECT_EQ(counter->calls, 11);

    // Once the first has faded, a payout in its place has a label of its own again.
    rt.RunSeconds(1.2);
    PayInFrame(0, Vec3(0.0f, 0.5f, 0.0f), 1.0f);
    EXPECT_EQ(Shown().back(), "+1");
}

TEST_F(MoneyLayoutTest, NoLabelRisesIntoAPanelItKeepsClearOf) {
    // A band across the screen at the height the labels' rise would reach.
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& band = GameObject::Create("Band", &canvas.transform());
    RectTransform& rect = band.AddComponent<RectTransform>();
    rect.set_sizeDelta(Vec2(1080.0f, 120.0f));
    money->labelsKeepClear = {Ref<RectTransform>(rect)};
    const Vec3 start(0.0f, 0.5f, 0.0f);
    // Where the label's top would be at the end of its drift, with no band.
    const std::optional<LabelView> view = LabelViewOf(*camera);
    ASSERT_TRUE(view);
    const Rect high = LabelScreenBox(*view, Vec3(start.x, MoneyManager::kDriftHeight, start.z), "+7", 0.5f);
    const Rect low = LabelScreenBox(*view, start, "+7", 0.5f);
    rect.set_anchoredPosition(Vec2(0.0f, 0.5f * (high.max().y + low.max().y) - 960.0f + 60.0f));
    rt.RunFrames(1);
    Vec2 c[4];
    rect.GetScreenCorners(c);
    const float bandBottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    ASSERT_LT(bandBottom, high.max().y) << "the band lies in the way of the rise";

    money->incomeEffects[0]->GetComponent<WorldText>()->fontSize = 0.5f;
    PayInFrame(0, start, 7.0f);
    const Ref<GameObject> label(Labels()[0]);
    float top = 0.0f;
    for (int frame = 0; frame < 100 && label; ++frame) {
        rt.RunFrames(1);
        if (!label) break;
        if (label->GetComponent<WorldText>()->color().w <= 0.0f) continue;  // faded out: nothing shows
        const Rect box = LabelScreenBox(*view, label->transform().position(), "+7", 0.5f);
        EXPECT_LE(box.max().y, bandBottom) << "frame " << frame;
        top = std::max(top, box.max().y);
    }
    EXPECT_GT(top, bandBottom - 0.05f * 1920.0f) << "it rises up to the band";
}

}  // namespace
}  // namespace pw

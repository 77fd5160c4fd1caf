#include "content/templates/daily_reward_panel.h"

#include <string>

#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/income_labels.h"
#include "content/templates/reward_icons.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/daily_reward_controller.h"
#include "game/economy/reward_payout.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/game_tuning.h"

namespace pw::content {

namespace {

// Canvas units of the 1080 x 1920 reference.
constexpr Vec2 kWindowSize{960.0f, 1080.0f};
constexpr Vec2 kCardSize{270.0f, 320.0f};
constexpr float kCardStep = 300.0f;
constexpr Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kWindowColor{1.0f, 0.95f, 0.82f, 1.0f};
constexpr Vec4 kCardColor{0.98f, 0.78f, 0.35f, 1.0f};
constexpr Vec4 kSealColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kWellColor{0.0f, 0.0f, 0.0f, 0.2f};
constexpr Vec4 kClaimColor{0.2f, 0.7f, 0.3f, 1.0f};
constexpr Vec4 kInkColor{0.25f, 0.14f, 0.05f, 1.0f};
constexpr const char* kOpenSprite = "circle";
constexpr const char* kClaimedSprite = "tick";
// Lower than the consent panels' 50 and the advert overlay's 1000, so both of those cover the
// calendar.
constexpr int kSortingOrder = 10;  // over the upgrade panel and the merge button

struct CardLook {
    const char* reward;
    RewardIcon icon;
    Vec2 position;
};
// Three cards on the upper row, two under them.
constexpr CardLook kCards[DailyRewardManager::kRewardCount] = {
    {"$100", RewardIcon::Coin, {-kCardStep, 190.0f}},
    {"$250", RewardIcon::TwoCoins, {0.0f, 190.0f}},
    {"60 s", RewardIcon::DoubleIncome, {kCardStep, 190.0f}},
    {"$500", RewardIcon::CoinPile, {-kCardStep / 2.0f, -170.0f}},
    {"THANK YOU!", RewardIcon::Heart, {kCardStep / 2.0f, -170.0f}},
};

// A card: child 0 its background, child 1 its seal (both marked by a claim), then its picture
// and captions. The seal is a white dot in a dark well, an empty check box, until the claim
// turns it into a tick; the well belongs to the background, so it lies under the seal.
Transform& AddCard(Transform& window, int day, const CardLook& look) {
    const Vec2 centre(0.5f, 0.5f);
    const Vec2 sealAt(0.0f, 48.0f);  // from the card's bottom edge
    GameObject& card = GameObject::Create("Day " + std::to_string(day), &window);
    AddRect(card, centre, look.position, kCardSize);

    GameObject& background = GameObject::Create("Background", &card.transform());
    background.AddComponent<RectTransform>().Stretch();
    AddPicture(background, "button", kCardColor);
    GameObject& well = GameObject::Create("Seal Well", &background.transform());
    AddRect(well, Vec2(0.5f, 0.0f), sealAt, Vec2(72.0f, 72.0f));
    AddPicture(well, "circle", kWellColor);

    GameObject& seal = GameObject::Create("Seal", &card.transform());
    AddRect(seal, Vec2(0.5f, 0.0f), sealAt, Vec2(56.0f, 56.0f));
    AddPicture(seal, kOpenSprite, kSealColor);

    GameObject& title = GameObject::Create("Title", &card.transform());
    AddRect(title, Vec2(0.5f, 1.0f), Vec2(0.0f, -38.0f), Vec2(kCardSize.x, 56.0f));
    AddLabel(title, "DAY " + std::to_string(day), 38.0f, kInkColor);

    AddRewardIcon(card.transform(), look.icon, Vec2(0.0f, 34.0f), 136.0f);

    GameObject& reward = GameObject::Create("Reward", &card.transform());
    AddRect(reward, centre, Vec2(0.0f, -50.0f), Vec2(kCardSize.x, 50.0f));
    AddLabel(reward, look.reward, 34.0f, kInkColor);
    return card.transform();
}

// The button covers 50 to 190 units above the window's lower edge. The lower cards end at 210, so
// 20 units stay free between them.
void AddClaimButton(Transform& window, DailyRewardManager& manager) {
    GameObject& claim = GameObject::Create("Claim Button", &window);
    AddRect(claim, Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f), Vec2(420.0f, 140.0f));
    Image& image = AddPicture(claim, "button", kClaimColor, true);
    Button& press = claim.AddComponent<Button>();
    press.targetGraphic = &image;
    press.onClick.AddNoArgs(Ref<DailyRewardManager>(manager), &DailyRewardManager::Claim, "DailyRewardManager.Claim");
    // The caption is an object of its own, stretched over the button, so the text lies on top of
    // the picture.
    GameObject& caption = GameObject::Create("Caption", &claim.transform());
    caption.AddComponent<RectTransform>().Stretch();
    AddLabel(caption, "CLAIM", 60.0f, Vec4(1.0f));
}

// Shared by the three templates, which differ in the amount and, for the corn, in where the payout
// stands.
void BuildPayout(GameObject& root, float amount) {
    RewardPayout& payout = root.AddComponent<RewardPayout>();
    payout.amount = amount;
    payout.labelIndex = 1;  // the big label of a full box
}

}  // namespace

// The builders capture nothing and use constants alone, so they stay valid after this function
// returns.
void RegisterDailyRewardTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(kDailyIncomeReward, [](GameObject& root) { BuildPayout(root, kDailyIncomeAmount); });
    runtime.RegisterTemplate(kDailyChestReward, [](GameObject& root) { BuildPayout(root, kDailyChestAmount); });
    runtime.RegisterTemplate(kDailyCornReward, [](GameObject& root) {
        root.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));  // above the plate
        BuildPayout(root, kDailyCornAmount);
    });
}

// Needs a current Runtime with the payout templates registered, and a `game` that holds the tuning
// and the claimed channel. The returned manager belongs to the panel's object.
DailyRewardManager& AddDailyRewardPanel(GameAssets& game) {
    Runtime& runtime = Runtime::Current();
    GameObject& rewards = GameObject::Create("DailyRewardController");
    DailyRewardController& controller = rewards.AddComponent<DailyRewardController>();
    controller.rewardIncome = runtime.LoadTemplate(kDailyIncomeReward);
    controller.chestIncome = runtime.LoadTemplate(kDailyChestReward);
    controller.cornReward = runtime.LoadTemplate(kDailyCornReward);
    const GameTuning& tuning = game.assets.Get<GameTuning>(assets::kGameTuning);
    // The wait and the multiplier are taken from the tuning while the panel is built; nothing here
    // carries a later change over to the controller.
    controller.boost = WaitForSeconds(tuning.dailyBoostSeconds);
    controller.boostedMultiplier = tuning.dailyBoostMultiplier;

    GameObject& root = GameObject::Create("Daily Reward Panel");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    // Hidden until a new day fades it in; at alpha 0 it takes no taps.
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    // Hidden by alpha and not by SetActive, so the root and the manager on it stay active.
    group.set_alpha(0.0f);

    // The dimmed screen catches the taps meant for the game while the calendar is up.
    GameObject& window = AddDimmedWindow(root.transform(), kDimColor, kWindowSize, kWindowColor);
    GameObject& heading = GameObject::Create("Heading", &window.transform());
    AddRect(heading, Vec2(0.5f, 1.0f), Vec2(0.0f, -90.0f), Vec2(kWindowSize.x, 100.0f));
    AddLabel(heading, "DAILY REWARD", 72.0f, kInkColor);

    DailyRewardManager& manager = root.AddComponent<DailyRewardManager>();
    manager.rewardCanvas = Ref<CanvasGroup>(group);
    manager.onDailyRewardClaimed = &game.channels.Get<FloatEvent>(channels::kDailyRewardClaimed);
    manager.claimedImage = kClaimedSprite;
    // Cards are added in day order, so rewards[0] is "Day 1". kCards has kRewardCount entries as
    // well, which keeps the index in range.
    for (int i = 0; i < DailyRewardManager::kRewardCount; ++i) {
        manager.rewards.push_back(Ref<Transform>(AddCard(window.transform(), i + 1, kCards[i])));
    }
    AddClaimButton(window.transform(), manager);
    return manager;
}

}  // namespace pw::content

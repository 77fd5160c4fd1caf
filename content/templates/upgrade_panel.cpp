#include "content/templates/upgrade_panel.h"

#include <string>

#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/banner_strip.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_controller.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/game_tuning.h"
#include "game/foundation/upgrade_data.h"

namespace pw::content {

namespace {

// Canvas units of the 1080 x 1920 reference, inside the safe area. The row sits just above the
// banner, low enough that the box of a swipe shows whole above it; the merge button and the
// offers sit between it and the plate.
constexpr Vec2 kButtonSize{240.0f, 150.0f};
constexpr float kButtonSpacing = 20.0f;
constexpr float kRowCentreY = kBannerStripHeight + 12.0f + kButtonSize.y * 0.5f;
constexpr float kShadeDrop = 12.0f;
constexpr Vec4 kShadeColor{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Vec4 kDisabledColor{0.55f, 0.55f, 0.55f, 1.0f};
constexpr Vec4 kAdIconColor{0.18f, 0.72f, 0.32f, 1.0f};
constexpr Vec4 kLabelColor{0.25f, 0.14f, 0.05f, 1.0f};
constexpr Vec4 kMoneyColor{0.95f, 0.72f, 0.1f, 1.0f};
constexpr Vec4 kCardColor{1.0f, 0.97f, 0.88f, 0.85f};

struct ButtonLook {
    const char* name;
    const char* title;
    const char* asset;
    Vec4 color;
};

constexpr ButtonLook kIncome{"Income Button", "INCOME", assets::kIncome, {0.95f, 0.55f, 0.15f, 1.0f}};
constexpr ButtonLook kSpeed{"Speed Button", "SPEED", assets::kSpeed, {0.2f, 0.6f, 0.95f, 1.0f}};
constexpr ButtonLook kArms{"Arms Button", "ARMS", assets::kArms, {0.9f, 0.3f, 0.35f, 1.0f}};
constexpr ButtonLook kDispenser{"Dispenser Button", "DISPENSER", assets::kDispenserUpgrade, {0.35f, 0.75f, 0.3f, 1.0f}};

void ListenForMoney(GameObject& object, VoidEvent& moneyChanged, UpgradeController& button) {
    auto& listener = object.AddComponent<VoidEventListener>();
    listener.Event = &moneyChanged;
    listener.Response.AddNoArgs(Ref<UpgradeController>(button), &UpgradeController::OnMoneyChanged,
                                "UpgradeController.OnMoneyChanged");
}

// One upgrade button: the shade under it, the button with its title, price and advert icon.
UpgradeController& AddUpgradeButton(Transform& canvas, GameAssets& game, const ButtonLook& look, float x) {
    VoidEvent& moneyChanged = game.channels.Get<VoidEvent>(channels::kMoneyChanged);
    const Vec2 anchor(0.5f, 0.0f);

    // Drawn before the button, so it reads as the button's raised edge.
    GameObject& shade = GameObject::Create(std::string(look.name) + " Shade", &canvas);
    AddRect(shade, anchor, Vec2(x, kRowCentreY - kShadeDrop), kButtonSize);
    shade.AddComponent<Image>().set_color(kShadeColor);
    shade.GetComponent<Image>()->raycastTarget = false;

    GameObject& object = GameObject::Create(look.name, &canvas);
    AddRect(object, anchor, Vec2(x, kRowCentreY), kButtonSize);
    // The body is what the controller tints (white or grey); the coloured band tells the
    // buttons apart.
    Image& image = object.AddComponent<Image>("button");
    Button& press = object.AddComponent<Button>();
    press.targetGraphic = &image;
    // The controller tints the image itself; the button's own tint stays neutral.
    press.disabledColor = Vec4(1.0f);

    UpgradeController& controller = object.AddComponent<UpgradeController>();
    controller.isAdable = true;
    controller.rewardCount = 1;
    controller.disabledColor = kDisabledColor;
    controller.data = &game.assets.Get<UpgradeData>(look.asset);
    controller.onMoneyChanged = &moneyChanged;
    controller.onUpgradeMade = &game.channels.Get<VoidEvent>(channels::kUpgradeMade);
    controller.buttonImage = Ref<Image>(image);
    controller.shadeImage = Ref<GameObject>(shade);

    GameObject& band = GameObject::Create("Band", &object.transform());
    AddRect(band, Vec2(0.5f, 1.0f), Vec2(0.0f, -36.0f), Vec2(kButtonSize.x - 20.0f, 56.0f));
    Image& bandImage = band.AddComponent<Image>("button");
    bandImage.set_color(look.color);
    bandImage.raycastTarget = false;
    GameObject& title = GameObject::Create("Title", &band.transform());
    title.AddComponent<RectTransform>().Stretch();
    AddLabel(title, look.title, 28.0f, Vec4(1.0f));

    GameObject& cost = GameObject::Create("Cost", &object.transform());
    AddRect(cost, Vec2(0.5f, 0.0f), Vec2(0.0f, 45.0f), Vec2(kButtonSize.x, 70.0f));
    controller.costText = Ref<Text>(AddLabel(cost, "", 40.0f, kLabelColor));

    // Sits in the room the seven spaces before "FREE" leave.
    GameObject& icon = GameObject::Create("Ad Icon", &object.transform());
    AddRect(icon, Vec2(0.0f, 0.0f), Vec2(62.0f, 45.0f), Vec2(64.0f, 46.0f));
    icon.AddComponent<Image>().set_color(kAdIconColor);
    icon.GetComponent<Image>()->raycastTarget = false;
    GameObject& iconText = GameObject::Create("Ad Caption", &icon.transform());
    iconText.AddComponent<RectTransform>().Stretch();
    AddLabel(iconText, "AD", 30.0f, Vec4(1.0f));
    icon.SetActive(false);
    controller.adIcon = Ref<GameObject>(icon);

    const Ref<UpgradeController> self(controller);
    press.onClick.AddNoArgs(self, &UpgradeController::Upgrade, "UpgradeController.Upgrade");
    press.onClick.AddWithArgument(self, &UpgradeController::PunchButton, Ref<RectTransform>(*object.GetComponent<RectTransform>()),
                                  "UpgradeController.PunchButton");
    controller.onAdWatched.AddNoArgs(self, &UpgradeController::UpgradeActions, "UpgradeController.UpgradeActions");
    ListenForMoney(object, moneyChanged, controller);
    return controller;
}

void AddLabels(Transform& canvas, UpgradeManager& panel) {
    // A pale card behind the balance and the income: the levels' backdrops range from pale to
    // dark, and the labels' dark ink must read on every one. Built first, so it lies beneath.
    // Top centre of the safe area, between the privacy button and the level's pill.
    GameObject& card = GameObject::Create("Money Card", &canvas);
    AddRect(card, Vec2(0.5f, 1.0f), Vec2(0.0f, -kMoneyCardTop - kMoneyCardSize.y * 0.5f), kMoneyCardSize);
    AddPicture(card, "card", kCardColor);

    // The sign ends just left of the centre line and the balance starts just right of it.
    GameObject& money = GameObject::Create("Money Label", &card.transform());
    // From just right of the sign to the card's right edge; a long balance draws smaller.
    AddRect(money, Vec2(0.5f, 1.0f), Vec2(105.0f, -58.0f), Vec2(kMoneyCardSize.x * 0.5f + 35.0f - 2.0f * 25.0f, 96.0f));
    Text& balance = AddLabel(money, "0", 76.0f, kLabelColor, TextAlignH::Left);
    balance.shrinkToFit = true;
    panel.moneyText = Ref<Text>(balance);

    GameObject& dollar = GameObject::Create("Money Sign", &card.transform());
    AddRect(dollar, Vec2(0.5f, 1.0f), Vec2(-70.0f, -58.0f), Vec2(80.0f, 96.0f));
    AddLabel(dollar, "$", 76.0f, kMoneyColor, TextAlignH::Right);

    GameObject& income = GameObject::Create("Income Label", &card.transform());
    AddRect(income, Vec2(0.5f, 0.0f), Vec2(0.0f, kMoneyCardLowerLineY), Vec2(kMoneyCardSize.x, kMoneyCardLowerLineHeight));
    panel.incomeText = Ref<Text>(AddLabel(income, "", 42.0f, kLabelColor));
}

}  // namespace

Transform& UpgradePanelHud(UpgradeManager& panel) { return panel.transform().GetChild(0); }

UpgradeManager& AddUpgradePanel(GameAssets& game) {
    GameObject& root = GameObject::Create("Upgrade Panel");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Transform& canvas = AddSafeArea(root.transform());

    UpgradeManager& panel = root.AddComponent<UpgradeManager>();
    panel.onMoneyChanged = &game.channels.Get<VoidEvent>(channels::kMoneyChanged);
    panel.incomeData = &game.assets.Get<UpgradeData>(assets::kIncome);
    panel.legData = &game.assets.Get<UpgradeData>(assets::kArms);
    panel.dispenserData = &game.assets.Get<UpgradeData>(assets::kDispenserUpgrade);
    panel.speedData = &game.assets.Get<UpgradeData>(assets::kSpeed);
    const GameTuning& tuning = game.assets.Get<GameTuning>(assets::kGameTuning);
    panel.startingMoney = tuning.startingMoney;
    panel.speedMaxLevel = tuning.speedMaxLevel;
    const Ref<UpgradeManager> self(panel);
    auto& money = root.AddComponent<VoidEventListener>();
    money.Event = panel.onMoneyChanged;
    money.Response.AddNoArgs(self, &UpgradeManager::OnMoneyChanged, "UpgradeManager.OnMoneyChanged");
    auto& upgrades = root.AddComponent<VoidEventListener>();
    upgrades.Event = &game.channels.Get<VoidEvent>(channels::kUpgradeMade);
    upgrades.Response.AddNoArgs(self, &UpgradeManager::OnUpgradeMade, "UpgradeManager.OnUpgradeMade");

    const float step = kButtonSize.x + kButtonSpacing;
    AddUpgradeButton(canvas, game, kIncome, -1.5f * step);
    UpgradeController& speed = AddUpgradeButton(canvas, game, kSpeed, -0.5f * step);
    UpgradeController& arms = AddUpgradeButton(canvas, game, kArms, 0.5f * step);
    UpgradeController& dispenser = AddUpgradeButton(canvas, game, kDispenser, 1.5f * step);
    panel.legController = Ref<UpgradeController>(arms);
    panel.dispenserController = Ref<UpgradeController>(dispenser);
    panel.speedController = Ref<UpgradeController>(speed);

    // The dispenser button also places the dispenser it sells, bought or earned by an advert.
    const Ref<UpgradeController> place(dispenser);
    dispenser.button()->onClick.AddNoArgs(place, &UpgradeController::SpawnActions, "UpgradeController.SpawnActions");
    dispenser.onAdWatched.AddNoArgs(place, &UpgradeController::SpawnActions, "UpgradeController.SpawnActions");

    AddLabels(canvas, panel);
    return panel;
}

}  // namespace pw::content

/*
 * Builds the two pieces of screen furniture that frame a level, the progress bar at the top and
 * the win window, and wires each to the component that drives it. Small helpers make pictures,
 * captions, shaded labels and buttons. The bar and the window are put together from those, and the
 * references to what must change at run time go to the LevelController or the WinUIManager. The
 * entry point creates the controller first, since both halves report back to it, and last
 * subscribes it to the corn-collected channel.
 */
#include "content/templates/level_panels.h"

#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/win_ui_manager.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/level_data.h"
#include "game/foundation/upgrade_data.h"

namespace pw::content {

namespace {

// Canvas units of the 1080 x 1920 reference. The icon's path along the bar is the controller's;
// the bar is laid under it.
constexpr float kBarTop = -25.0f;  // the bar group's top edge, in the safe area: the bar runs under the money card
constexpr float kBarLeft = LevelController::kIconStartX;
constexpr float kBarRight = LevelController::kIconStartX + LevelController::kIconTravel;
// Extra length at each end of the icon's run. The icon is 84 wide, so at either end its centre
// stands 36 inside the track's edge and its rim reaches 6 units past it.
constexpr Vec2 kBarPadding{36.0f, 0.0f};
constexpr float kBarHeight = 46.0f;
constexpr Vec2 kIconSize{84.0f, 84.0f};
constexpr Vec4 kTrackColor{0.25f, 0.15f, 0.08f, 0.55f};  // the level's pill
// The bar's empty track reads at 0 % on every backdrop, pale or dark: a cream groove in a dark rim.
constexpr Vec4 kBarRimColor{0.30f, 0.17f, 0.07f, 1.0f};
constexpr Vec4 kBarGrooveColor{1.0f, 0.95f, 0.82f, 0.9f};
constexpr Vec4 kFillColor{1.0f, 0.80f, 0.20f, 1.0f};
constexpr Vec4 kIconColor{1.0f, 0.97f, 0.86f, 1.0f};
constexpr Vec4 kIconRim{0.93f, 0.30f, 0.22f, 1.0f};
constexpr Vec4 kInkColor{0.25f, 0.14f, 0.05f, 1.0f};
constexpr Vec2 kWindowSize{900.0f, 980.0f};
constexpr Vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kWindowColor{1.0f, 0.95f, 0.82f, 1.0f};
constexpr Vec4 kPrizeColor{1.0f, 0.78f, 0.16f, 1.0f};
constexpr Vec4 kShadeColor{0.45f, 0.25f, 0.05f, 1.0f};
constexpr Vec4 kAdButtonColor{0.2f, 0.7f, 0.3f, 1.0f};
constexpr Vec4 kLoseItColor{0.55f, 0.50f, 0.45f, 1.0f};
// Right and down, since y grows upwards here.
constexpr Vec2 kShadeOffset{5.0f, -6.0f};
constexpr int kSortingOrder = 20;  // over every other panel

// Pictures let taps through unless `hit` is set, so decoration cannot swallow a tap meant for a
// button; only AddPanelButton sets it.
Image& AddPicture(GameObject& object, const char* sprite, Vec4 color, bool hit = false) {
    Image& image = object.AddComponent<Image>(sprite);
    image.set_color(color);
    image.raycastTarget = hit;
    return image;
}

GameObject& AddCanvas(const char* name, int sortingOrder) {
    GameObject& root = GameObject::Create(name);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return root;
}

// A label with a dark copy just behind it; returns the front label, `shade` gets the copy.
Text& AddShadedLabel(Transform& parent, const char* name, Vec2 position, float fontSize, Vec4 color, Ref<Text>& shade) {
    // The copy is created before the front label because siblings are drawn in order; swapped, the
    // shade would cover the coloured text.
    GameObject& back = GameObject::Create(std::string(name) + " Shade", &parent);
    AddRect(back, Vec2(0.5f, 0.5f), position + kShadeOffset, Vec2(800.0f, fontSize * 1.4f));
    // Both labels start empty and are separate texts, so whoever sets the amount must write the
    // same string to the two of them.
    shade = Ref<Text>(AddLabel(back, "", fontSize, kShadeColor));
    GameObject& front = GameObject::Create(name, &parent);
    AddRect(front, Vec2(0.5f, 0.5f), position, Vec2(800.0f, fontSize * 1.4f));
    return AddLabel(front, "", fontSize, color);
}

// Returns the object and not its Button, so that callers can hang captions on it; they fetch the
// Button again to attach the click handler.
GameObject& AddPanelButton(Transform& parent, const char* name, Vec2 position, Vec2 size, Vec4 color) {
    GameObject& object = GameObject::Create(name, &parent);
    AddRect(object, Vec2(0.5f, 0.5f), position, size);
    Image& image = AddPicture(object, "button", color, true);
    object.AddComponent<Button>().targetGraphic = &image;
    return object;
}

// The caption fills the button and is then shifted by `offset`. On the 230-high prize button, 55
// up leaves room for the amount centred 30 below the middle.
void AddCaption(GameObject& button, const char* text, float fontSize, Vec2 offset = Vec2(0.0f)) {
    GameObject& caption = GameObject::Create("Caption", &button.transform());
    RectTransform& rect = caption.AddComponent<RectTransform>();
    rect.Stretch();
    rect.set_anchoredPosition(offset);
    AddLabel(caption, text, fontSize, Vec4(1.0f));
}

void AddLevelBar(LevelController& controller) {
    GameObject& canvas = AddCanvas("Progress Canvas", 0);
    Transform& safe = AddSafeArea(canvas.transform());
    GameObject& bar = GameObject::Create("Progress Row", &safe);
    AddRect(bar, Vec2(0.5f, 1.0f), Vec2(0.0f, kBarTop), Vec2(1080.0f, 0.0f));

    // The icon's anchored y is the bar's line; the track spans the icon's whole run.
    const float lineY = LevelController::kIconY;
    GameObject& track = GameObject::Create("Progress Bar", &bar.transform());
    // Centred on the middle of the icon's run and longer than it by the padding on both sides: a
    // run from -300 to 300 would give a track 672 wide centred on 0.
    AddRect(track, Vec2(0.5f, 0.5f), Vec2(0.5f * (kBarLeft + kBarRight), lineY),
            Vec2(kBarRight - kBarLeft, kBarHeight) + 2.0f * kBarPadding);
    AddPicture(track, "bar", kBarRimColor);
    GameObject& groove = GameObject::Create("Groove", &track.transform());
    RectTransform& grooveRect = groove.AddComponent<RectTransform>();
    grooveRect.Stretch();
    // On a stretched rect this is a difference from the parent's size: 10 less each way leaves a
    // 5-unit rim and a groove 36 high in the 46-high bar.
    grooveRect.set_sizeDelta(Vec2(-10.0f, -10.0f));
    AddPicture(groove, "bar", kBarGrooveColor);
    GameObject& fill = GameObject::Create("Fill", &track.transform());
    RectTransform& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    // The same inset as the groove, so that the fill covers it exactly and the rim stays visible.
    fillRect.set_sizeDelta(Vec2(-10.0f, -10.0f));
    AddPicture(fill, "bar", kFillColor);
    Slider& slider = track.AddComponent<Slider>();
    slider.minValue = 0.0f;
    // The slider's value is a percentage from 0 to 100, not a fraction; it only displays, so the
    // player cannot drag it.
    slider.maxValue = 100.0f;
    slider.interactable = false;
    slider.fillRect = Ref<RectTransform>(fillRect);
    controller.progressBar = Ref<Slider>(slider);

    // A child of the row and not of the track, so its anchored x is in the same units as
    // kIconStartX. Created after the track, it is drawn over the bar.
    GameObject& icon = GameObject::Create("Popcorn Icon", &bar.transform());
    RectTransform& iconRect = AddRect(icon, Vec2(0.5f, 0.5f), Vec2(kBarLeft, lineY), kIconSize);
    AddPicture(icon, "circle", kIconRim);
    GameObject& puff = GameObject::Create("Puff", &icon.transform());
    RectTransform& puffRect = puff.AddComponent<RectTransform>();
    puffRect.Stretch();
    puffRect.set_sizeDelta(Vec2(-16.0f, -16.0f));
    AddPicture(puff, "circle", kIconColor);
    controller.popcornIcon = Ref<RectTransform>(iconRect);

    // On a pill of its own in the top-right corner: the levels' backdrops range from pale to dark.
    GameObject& pill = GameObject::Create("Progress Pill", &safe);
    // Anchored to the safe area's own corner and not to the 1080-wide row, so it keeps to the
    // corner when the safe area is wider or narrower.
    AddRect(pill, Vec2(1.0f, 1.0f), Vec2(-145.0f, -60.0f), Vec2(250.0f, 76.0f));
    AddPicture(pill, "pill", kTrackColor);
    GameObject& label = GameObject::Create("Progress Label", &pill.transform());
    label.AddComponent<RectTransform>().Stretch();
    controller.levelText = Ref<Text>(AddLabel(label, "Level 1", 48.0f, Vec4(1.0f)));
}

GameObject& AddWinPanel(GameAssets& game, int gameSceneBuildIndex) {
    GameObject& root = AddCanvas("Win Panel", kSortingOrder);
    // Faded in by the manager when the level is won.
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.set_alpha(0.0f);
    // Transparent alone would still leave the buttons live; this keeps them from responding until
    // the group is made interactable.
    group.interactable = false;

    GameObject& window = AddDimmedWindow(root.transform(), kDimColor, kWindowSize, kWindowColor);
    Transform& w = window.transform();

    GameObject& heading = GameObject::Create("Heading", &w);
    AddRect(heading, Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f), Vec2(kWindowSize.x, 110.0f));
    AddLabel(heading, "LEVEL COMPLETE!", 80.0f, kInkColor);
    GameObject& prizeCaption = GameObject::Create("Prize Caption", &w);
    AddRect(prizeCaption, Vec2(0.5f, 0.5f), Vec2(0.0f, 250.0f), Vec2(kWindowSize.x, 70.0f));
    AddLabel(prizeCaption, "PRIZE", 48.0f, kInkColor);

    // Added before the labels because AddShadedLabel writes each shade straight into a field of
    // this manager.
    WinUIManager& manager = root.AddComponent<WinUIManager>();
    manager.canvasGroup = Ref<CanvasGroup>(group);
    manager.prizeMoneyText = Ref<Text>(AddShadedLabel(w, "Prize", Vec2(0.0f, 150.0f), 120.0f, kPrizeColor, manager.prizeShadeText));

    GameObject& adButton = AddPanelButton(w, "Triple Prize Button", Vec2(0.0f, -110.0f), Vec2(640.0f, 230.0f), kAdButtonColor);
    AddCaption(adButton, "3X PRIZE", 50.0f, Vec2(0.0f, 55.0f));
    // Parented to the button, so the tripled amount moves and hides with it.
    manager.xMoneyText = Ref<Text>(
        AddShadedLabel(adButton.transform(), "Tripled Prize", Vec2(0.0f, -30.0f), 84.0f, Vec4(1.0f), manager.xShadeText));
    adButton.GetComponent<Button>()->onClick.AddNoArgs(Ref<WinUIManager>(manager), &WinUIManager::WatchAd,
                                                       "WinUIManager.WatchAd");

    GameObject& loseIt = AddPanelButton(w, "Lose It Button", Vec2(0.0f, -350.0f), Vec2(420.0f, 140.0f), kLoseItColor);
    AddCaption(loseIt, "NO, THANKS", 44.0f);
    loseIt.GetComponent<Button>()->onClick.AddNoArgs(Ref<WinUIManager>(manager), &WinUIManager::NextLevel,
                                                     "WinUIManager.NextLevel");
    loseIt.SetActive(false);  // shown after a while
    // The manager needs this reference to switch the button on, since the button starts inactive.
    manager.loseItButton = Ref<GameObject>(loseIt);

    // The level prize asset goes into the field called nextLevelData. Like the others below, it is
    // passed by address, so the manager works on the shared asset and not on a copy.
    manager.nextLevelData = &game.assets.Get<UpgradeData>(assets::kLevelPrize);
    manager.levelData = &game.assets.Get<LevelData>(assets::kLevelData);
    manager.dispensersData = &game.assets.Get<DispensersData>(assets::kDispensersData);
    // A passed level is a checkpoint of the whole board: the upgrades are saved with it.
    for (const char* name : {assets::kIncome, assets::kSpeed, assets::kArms, assets::kDispenserUpgrade})
        manager.objectsToSave.push_back(&game.assets.Get<UpgradeData>(name));
    manager.sceneBuildIndex = gameSceneBuildIndex;

    root.SetActive(false);  // its manager starts when the level is won
    return root;
}

}  // namespace

// Call it once the assets and channels used here are registered in `game`. The win panel exists
// from the start but inactive, and the controller reaches it through winCanvas.
LevelController& AddLevelPanels(GameAssets& game, int gameSceneBuildIndex) {
    GameObject& object = GameObject::Create("LevelController");
    LevelController& controller = object.AddComponent<LevelController>();
    controller.levelData = &game.assets.Get<LevelData>(assets::kLevelData);
    AddLevelBar(controller);
    controller.winCanvas = Ref<GameObject>(AddWinPanel(game, gameSceneBuildIndex));

    auto& listener = object.AddComponent<IntEventListener>();
    listener.Event = &game.channels.Get<IntEvent>(channels::kCornCollected);
    // Bound with Add and not AddNoArgs as the buttons are, because this event carries an int for
    // the handler.
    listener.Response.Add(Ref<LevelController>(controller), &LevelController::OnCornCollected,
                          "LevelController.OnCornCollected");
    return controller;
}

}  // namespace pw::content

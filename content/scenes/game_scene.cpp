/*
 * Builds the playable scene by creating named objects, adding components and filling in their
 * public fields. BuildGameScene is the entry point and runs the steps in dependency order: save
 * and level objects, managers, panels, camera, then the parts that need what was made before.
 * Helpers return a reference where a later step needs the component; the money manager, camera,
 * upgrade manager and level controller obtained this way meet in KeepLabelsReadable. Channels and
 * tuning data are looked up by key in the shared GameAssets, so objects can signal each other
 * without holding references.
 */
#include "content/scenes/game_scene.h"

#include "content/levels/levels.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/scenes/game_camera.h"
#include "content/scenes/game_content.h"
#include "content/templates/daily_reward_panel.h"
#include "content/templates/delivery_rig.h"
#include "content/templates/income_labels.h"
#include "content/templates/level_panels.h"
#include "content/templates/notice_panel.h"
#include "content/templates/offer_buttons.h"
#include "content/templates/opening_picture.h"
#include "content/templates/privacy_panel.h"
#include "content/templates/tap_ripple_panel.h"
#include "content/templates/rotate_prompt.h"
#include "content/templates/upgrade_panel.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/interstial_manager.h"
#include "game/economy/level_controller.h"
#include "game/economy/money_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/level_manager.h"
#include "game/foundation/platform_settings.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/upgrade_data.h"

namespace pw::content {

namespace {

// The manager is given the addresses of the channel and the income asset, which belong to
// GameAssets, so both have to stay alive as long as this manager does.
GManager& AddGameManager(GameAssets& game) {
    GameObject& object = GameObject::Create("GameManager");
    GManager& manager = object.AddComponent<GManager>();
    manager.onSwiperNeeded = &game.channels.Get<VoidEvent>(channels::kSwiperNeeded);
    manager.incomeData = &game.assets.Get<UpgradeData>(assets::kIncome);
    manager.socialAppId = game.assets.Get<PlatformSettings>(assets::kPlatformSettings).socialAppId;

    // The plate's walls start holding the corn; the swipe lets it pass for a while.
    GameObject& borders = GameObject::Create("Plate Borders");
    // The manager reaches the borders through its list, so a border created here but not added to
    // it would not be switched along with the others.
    for (const char* name : {"Border Left", "Border Right"}) {
        GameObject& border = GameObject::Create(name, &borders.transform());
        border.set_layer(scene::layer::kBorderHold);
        manager.borders.push_back(Ref<GameObject>(&border));
    }

    // Every pop plays the pop cue.
    GameObject& listenerObject = GameObject::Create("Pop Sound Listener");
    // The channel and the response together make the link: Event says what to listen to, Response
    // what to call. The string repeats the method's name and the compiler does not compare the
    // two, so rename them together.
    auto& listener = listenerObject.AddComponent<Vector3EventListener>();
    listener.Event = &game.channels.Get<Vector3Event>(channels::kPopped);
    listener.Response.Add(Ref<GManager>(&manager), &GManager::OnPopped, "GManager.OnPopped");
    return manager;
}

MoneyManager& AddMoneyManager(GameAssets& game) {
    Runtime& runtime = Runtime::Current();
    GameObject& object = GameObject::Create("MoneyManager");
    MoneyManager& manager = object.AddComponent<MoneyManager>();
    // The list has no key besides position, so keep the pop label first and the box label second.
    manager.incomeEffects = {runtime.LoadTemplate(kIncomePopLabel), runtime.LoadTemplate(kIncomeBoxLabel)};
    manager.onMoneyChanged = &game.channels.Get<VoidEvent>(channels::kMoneyChanged);
    return manager;
}

// The income labels are laid out as the game camera shows them and stop under the top band: the
// level bar with its icon, the money card and the level's pill.
void KeepLabelsReadable(MoneyManager& money, Camera& camera, UpgradeManager& upgrades, LevelController& level) {
    money.labelCamera = Ref<Camera>(camera);
    // The area to keep clear is the label's parent, not the text itself. Gives null when the label
    // is unset, has no parent, or the parent has no RectTransform.
    auto parentRect = [](const Ref<Text>& label) -> RectTransform* {
        Transform* parent = label ? label->transform().parent() : nullptr;
        return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    };
    RectTransform* bar = level.progressBar ? level.progressBar->gameObject().GetComponent<RectTransform>() : nullptr;
    // Missing panels are skipped, so the list holds only rects that exist: without a popcorn icon,
    // for example, three entries are added instead of four. The loop appends, so a second call on
    // the same manager would list the panels twice.
    for (RectTransform* panel : {bar, level.popcornIcon.get(), parentRect(upgrades.moneyText), parentRect(level.levelText)})
        if (panel) money.labelsKeepClear.push_back(Ref<RectTransform>(panel));
}

// Paces the interstitials of the level. Until an ad module subscribes to the mediation hub its
// requests go nowhere and the game runs without adverts.
void AddInterstialManager() {
    GameObject::Create("InterstialManager").AddComponent<InterstialManager>();
}

}  // namespace

// The pop and package sources sit on separate child objects, so each can be handled without
// touching the other. AudioClipRef is a shared handle, so passing the clips on does not duplicate
// their samples, and the same GameSounds can serve every reload of the scene.
void AddSoundManager(const GameSounds& sounds) {
    GameObject& object = GameObject::Create("SoundManager");
    SoundManager& manager = object.AddComponent<SoundManager>();
    GameObject& pop = GameObject::Create("Pop Source", &object.transform());
    GameObject& package = GameObject::Create("Package Source", &object.transform());
    manager.popSource = Ref<AudioSource>(&pop.AddComponent<AudioSource>());
    manager.packageSource = Ref<AudioSource>(&package.AddComponent<AudioSource>());
    manager.clips = sounds.pops;
    manager.pourClip = sounds.pour;
    manager.packageClip = sounds.package;
    manager.mergeClip = sounds.merge;
}

void BuildGameScene(const GameSounds& sounds) {
    GameAssets& game = GameAssets::Get();

    GameObject& save = GameObject::Create("SaveManager");
    save.AddComponent<SaveManager>();
    save.AddComponent<SaveController>();

    GameObject& level = GameObject::Create("LevelManager");
    // The count comes from the content's own constant, so adding a level does not call for a
    // second number to be kept in step here.
    level.AddComponent<LevelManager>().levelCount = kLevelCount;

    AddGameManager(game);
    AddSoundManager(sounds);
    MoneyManager& money = AddMoneyManager(game);
    AddInterstialManager();
    AddRewardedOffers(game);
    // Kept for two later steps: the privacy panel is built from it, and the income labels are kept
    // clear of its money text.
    UpgradeManager& upgrades = AddUpgradePanel(game);
    AddPrivacyPanel(upgrades);
    AddDailyRewardPanel(game);
    // The object must carry a Camera: its component is dereferenced below without a check, both
    // for the delivery rig and for the income labels.
    GameObject& camera = AddGameCamera();
    // The core loop: the full plate is swept into the box, whose pieces fill the level's bar.
    delivery::AddDeliveryRig(game, *camera.GetComponent<Camera>());
    LevelController& levelPanels = AddLevelPanels(game, kGameScene);
    // Has to come after both panel builders, because it reads the bar, icon and texts they set up.
    // Any of these still unset would be skipped silently, and labels could then cover that panel.
    KeepLabelsReadable(money, *camera.GetComponent<Camera>(), upgrades, levelPanels);
    AddTapRipples();
    AddNoticePanel();
    AddOpeningOverlay();
    AddRotatePrompt();
}

}  // namespace pw::content

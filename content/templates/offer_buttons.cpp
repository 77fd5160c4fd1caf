#include "content/templates/offer_buttons.h"

#include <string>

#include "content/scenes/asset_names.h"
#include "content/scenes/channel_names.h"
#include "content/templates/banner_strip.h"
#include "content/templates/big_corn_template.h"
#include "content/templates/ui_builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_controller.h"
#include "game/delivery/swipe_clear_floor.h"
#include "game/foundation/rewarded_offer_data.h"

namespace pw::content {

namespace {

// Canvas units of the 1080 x 1920 reference, in the safe area: round buttons on the edges, never
// over the machine. The upper pair sits in the corners under the money card, above the
// dispensers' funnels; the lower offer on the floor between the plate and the upgrade row, where
// it fades out while a swipe brings the box in.
constexpr Vec2 kOfferSize{180.0f, 180.0f};
constexpr float kEdgeInset = 20.0f + kOfferSize.x * 0.5f;
constexpr float kUpperRowY = -(160.0f + kOfferSize.y * 0.5f);  // from the safe area's top, under the privacy button
constexpr float kLowerRowY = kBannerStripHeight + 12.0f + 150.0f + 20.0f + kOfferSize.y * 0.5f;  // from its bottom
constexpr int kSortingOrder = 5;  // over the upgrade panel, under the daily calendar
constexpr Vec4 kBadgeColor{0.18f, 0.72f, 0.32f, 1.0f};
constexpr Vec4 kShadeColor{0.0f, 0.0f, 0.0f, 0.35f};

// Big corns appear above the plate, spread so they land apart.
constexpr Vec3 kBigCornSpawnPoints[] = {{-1.2f, 2.5f, -0.6f}, {1.2f, 2.5f, -0.6f}, {0.0f, 2.8f, 0.9f}};

struct OfferLook {
    const char* name;
    std::string caption;
    Vec4 color;
    float x;  // from the anchored edge
    float y;  // from the top edge when upper, else from the bottom
    bool right;
    bool upper;
};

Text& AddCaption(Transform& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size,
                float fontSize) {
    GameObject& caption = GameObject::Create(name, &parent);
    AddRect(caption, anchor, position, size);
    return AddLabel(caption, text, fontSize, Vec4(1.0f));
}

// A hidden round offer with its caption and advert badge. The face is the countdown fill: after a
// claim it empties and fills up again while the boost lasts.
AdController& AddOffer(Transform& canvas, const OfferLook& look, float rewardTime, bool isBigCorn) {
    const Vec2 anchor(look.right ? 1.0f : 0.0f, look.upper ? 1.0f : 0.0f);
    const float x = look.right ? -look.x : look.x;
    GameObject& offer = GameObject::Create(look.name, &canvas);
    AddRect(offer, anchor, Vec2(x, look.y), kOfferSize);

    GameObject& shade = GameObject::Create("Shade", &offer.transform());
    AddRect(shade, Vec2(0.5f, 0.5f), Vec2(0.0f, -10.0f), kOfferSize);
    Image& shadeImage = shade.AddComponent<Image>("circle");
    shadeImage.set_color(kShadeColor);
    shadeImage.raycastTarget = false;

    GameObject& face = GameObject::Create("Face", &offer.transform());
    face.AddComponent<RectTransform>().Stretch();
    Image& faceImage = face.AddComponent<Image>("circle");
    faceImage.set_color(look.color);
    faceImage.fillMethod = FillMethod::Radial360;

    Button& press = offer.AddComponent<Button>();
    press.targetGraphic = &faceImage;
    // Counting down it takes no taps but stays in its colours: a running offer, not a broken one.
    press.disabledColor = Vec4(1.0f);
    Text& caption = AddCaption(offer.transform(), "Caption", look.caption, Vec2(0.5f, 0.5f), Vec2(0.0f, 8.0f), kOfferSize, 34.0f);

    GameObject& badge = GameObject::Create("Ad Badge", &offer.transform());
    AddRect(badge, Vec2(0.5f, 0.0f), Vec2(0.0f, 6.0f), Vec2(76.0f, 44.0f));
    Image& badgeImage = badge.AddComponent<Image>("button");
    badgeImage.set_color(kBadgeColor);
    badgeImage.raycastTarget = false;
    AddCaption(badge.transform(), "Ad Caption", "AD", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(76.0f, 44.0f), 28.0f);

    AdController& controller = offer.AddComponent<AdController>();
    controller.plainImage = Ref<Image>(faceImage);
    controller.button = Ref<Button>(press);
    controller.adBadge = Ref<GameObject>(badge);
    controller.caption = Ref<Text>(caption);
    controller.rewardTime = rewardTime;
    controller.isBigCorn = isBigCorn;
    press.onClick.AddNoArgs(Ref<AdController>(controller), &AdController::WatchAd, "AdController.WatchAd");
    offer.SetActive(false);
    return controller;
}

// Writes a multiplier without needless decimals. std::to_string gives six of them, so 2.5 goes
// from "2.500000" to "x2.5", and 2 from "2.000000" through "2." to "x2".
std::string Factor(float factor) {
    std::string text = std::to_string(factor);
    // The decimal point stops the search, so zeros before it survive: 10 is cut to "10." and not
    // to "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return "x" + text;
}

}  // namespace

RewardedAdManager& AddRewardedOffers(GameAssets& game) {
    const RewardedOfferData& tuning = game.assets.Get<RewardedOfferData>(assets::kRewardedOffers);

    GameObject& root = GameObject::Create("Rewarded Offers");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    Transform& canvas = AddSafeArea(root.transform());
    GameObject& floor = GameObject::Create("Floor Offers", &canvas);
    floor.AddComponent<RectTransform>().Stretch();
    floor.AddComponent<SwipeClearFloor>().group = Ref<CanvasGroup>(floor.AddComponent<CanvasGroup>());

    RewardedAdManager& manager = root.AddComponent<RewardedAdManager>();
    manager.offerData = &tuning;
    manager.onGateActivated = &game.channels.Get<VoidEvent>(channels::kGateActivated);
    manager.onGateDeactivated = &game.channels.Get<VoidEvent>(channels::kGateDeactivated);
    manager.bigCorn = Runtime::Current().LoadTemplate(kBigCornTemplate);
    const Ref<RewardedAdManager> self(manager);

    AdController& bigCorn = AddOffer(canvas, {kBigCornOffer, std::string("BIG\nCORN"), {0.98f, 0.7f, 0.15f, 1.0f}, kEdgeInset, kUpperRowY, false, true},
                                     0.0f, true);
    bigCorn.onAdWatched.AddNoArgs(self, &RewardedAdManager::BigCornReward, "RewardedAdManager.BigCornReward");
    manager.bigCornButton = Ref<GameObject>(bigCorn.gameObject());

    AdController& fever = AddOffer(canvas, {kFeverOffer, "FEVER\n" + Factor(tuning.feverMultiplier), {0.92f, 0.25f, 0.3f, 1.0f}, kEdgeInset, kUpperRowY, true, true},
                                   tuning.feverSeconds, false);
    fever.onAdWatched.AddWithArgument(self, &RewardedAdManager::FeverButton, tuning.feverMultiplier,
                                      "RewardedAdManager.FeverButton");
    manager.feverButton = Ref<GameObject>(fever.gameObject());

    AdController& speed = AddOffer(floor.transform(), {kSpeedOffer, "SPEED\n" + Factor(tuning.rodSpeedup), {0.2f, 0.6f, 0.95f, 1.0f}, kEdgeInset, kLowerRowY, false, false},
                                   tuning.speedRewardSeconds, false);
    speed.onAdWatched.AddNoArgs(self, &RewardedAdManager::SpeedRewardButton, "RewardedAdManager.SpeedRewardButton");
    AdController& seed = AddOffer(floor.transform(), {kSeedOffer, std::string("GATES"), {0.55f, 0.35f, 0.85f, 1.0f}, kEdgeInset, kLowerRowY, false, false},
                                  tuning.seedRewardSeconds, false);
    seed.onAdWatched.AddNoArgs(self, &RewardedAdManager::SeedRewardButton, "RewardedAdManager.SeedRewardButton");
    AdController& income = AddOffer(floor.transform(), {kIncomeOffer, "INCOME\n" + Factor(tuning.incomeRewardMultiplier), {0.95f, 0.55f, 0.15f, 1.0f}, kEdgeInset, kLowerRowY, false, false},
                                    tuning.incomeRewardSeconds, false);
    income.onAdWatched.AddWithArgument(self, &RewardedAdManager::IncomeRewardButton, tuning.incomeRewardMultiplier,
                                       "RewardedAdManager.IncomeRewardButton");
    for (AdController* offer : {&speed, &seed, &income}) manager.xRewards.push_back(Ref<Transform>(offer->transform()));

    GameObject& points = GameObject::Create("Big Corn Spawn Points");
    int n = 0;
    for (const Vec3& at : kBigCornSpawnPoints) {
        GameObject& point = GameObject::Create("Spawn Point " + std::to_string(++n), &points.transform());
        point.transform().SetPosition(at);
        manager.bigCornSpawnPoints.push_back(Ref<Transform>(point.transform()));
    }
    return manager;
}

}  // namespace pw::content

// A small upgrade panel for the economy tests: one upgrade button built the way the game scene
// builds it (image, button, cost label, advert icon, shade), its own two channels, a fresh
// profile, an interstitial manager, and the ad module on the stand-in network (fills at once,
// plays one-second adverts), advertising started as after consent.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/interstial_manager.h"
#include "game/economy/upgrade_controller.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/upgrade_data.h"
#include "sdk/ads/ov_mediation.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/standin_ads.h"

namespace pw::test {

inline constexpr Vec4 kGrey{0.3f, 0.3f, 0.3f, 0.8f};

class UpgradePanelTest : public ::testing::Test {
protected:
    UpgradePanelTest() {
        UseAds(QuickNetwork());
        GameObject& canvas = GameObject::Create("Panel Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvasTransform = &canvas.transform();
        GameObject& save = GameObject::Create("SaveManager");
        save.AddComponent<SaveManager>();
        save.AddComponent<SaveController>();
        pacing = &GameObject::Create("InterstialManager").AddComponent<InterstialManager>();
        data.value = 1.0f;
        data.level = 0;
        data.cost = 40;
        data.costMultiplier = 1.5f;
        data.valueIncrease = 1.0f;
    }
    ~UpgradePanelTest() override { ads.reset(); }

    // The ad module on this network in place of the one before, advertising started.
    void UseAds(const services::AdNetworkSettings& network) {
        ads.reset();
        ads.emplace(network);
        ads->Start();
    }

    static void SetMoney(std::int32_t money) { PlayerPrefs::Current().SetInt(keys::kMoney, money); }
    static std::int32_t Money() { return PlayerPrefs::Current().GetInt(keys::kMoney); }

    // An upgrade button on `data`; the reward of a watched advert is one free upgrade step.
    UpgradeController& AddButton(const std::string& name, UpgradeData& asset, bool adable) {
        GameObject& object = GameObject::Create(name, canvasTransform);
        object.SetActive(false);  // wired first, then woken, as a scene build does
        object.AddComponent<RectTransform>();
        Image& image = object.AddComponent<Image>("button");
        Button& press = object.AddComponent<Button>();
        press.targetGraphic = &image;
        UpgradeController& c = object.AddComponent<UpgradeController>();
        c.isAdable = adable;
        c.disabledColor = kGrey;
        c.data = &asset;
        c.onMoneyChanged = &moneyChanged;
        c.onUpgradeMade = &upgradeMade;
        c.buttonImage = Ref<Image>(&image);
        GameObject& label = GameObject::Create("Cost", &object.transform());
        label.AddComponent<RectTransform>();
        c.costText = Ref<Text>(&label.AddComponent<Text>());
        c.adIcon = Ref<GameObject>(&GameObject::Create("Ad Icon", &object.transform()));
        c.shadeImage = Ref<GameObject>(&GameObject::Create("Shade", &object.transform()));
        const Ref<UpgradeController> self(c);
        press.onClick.AddNoArgs(self, &UpgradeController::Upgrade, "UpgradeController.Upgrade");
        c.onAdWatched.AddNoArgs(self, &UpgradeController::UpgradeActions, "UpgradeController.UpgradeActions");
        auto& listener = object.AddComponent<VoidEventListener>();
        listener.Event = &moneyChanged;
        listener.Response.AddNoArgs(self, &UpgradeController::OnMoneyChanged, "UpgradeController.OnMoneyChanged");
        object.SetActive(true);
        return c;
    }

    static std::string Label(const UpgradeController& c) { return c.costText->text(); }
    static bool Pressable(const UpgradeController& c) { return c.button()->IsInteractable(); }
    static Vec4 Tint(const UpgradeController& c) { return c.buttonImage->color(); }
    static bool Shade(const UpgradeController& c) { return c.shadeImage->activeSelf(); }
    static bool Icon(const UpgradeController& c) { return c.adIcon->activeSelf(); }

    bool Click(const UpgradeController& c) { return rt.Module<UiSystem>().Click(*c.button()); }

    // Runs frames until `seconds` of game time have passed since the scene's first frame.
    void RunTo(double seconds) {
        const Ticks target = start + SecondsToTicks(seconds);
        while (rt.frameTimeTicks() < target) rt.RunFrames(1);
    }
    void StartScene() {
        rt.RunFrames(1);
        start = rt.frameTimeTicks();
    }

    // Channels and assets outlive the runtime: its teardown unregisters the listeners.
    FreshProfile profile{7};
    VoidEvent moneyChanged{"onMoneyChanged"};
    VoidEvent upgradeMade{"onUpgradeMade"};
    UpgradeData data{"TestUpgrade"};
    UpgradeData income{"Income"}, arms{"Arms"}, dispensers{"Dispensers"}, speed{"Speed"};  // the panel's assets
    Runtime rt;
    std::optional<StandInAds> ads;
    Transform* canvasTransform = nullptr;
    InterstialManager* pacing = nullptr;
    Ticks start = 0;
};

}  // namespace pw::test

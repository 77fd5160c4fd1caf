// A small scene around the swipe cycle: the managers it talks to (game manager with two border
// walls, rod, sound, money, interstitial pacing with the ad module on the stand-in network, save
// store), the sweeper with its waypoints, the slides, the box with its controller, and the
// camera; game time is counted from the scene's first frame. Pieces for the box are plain bodies
// with the tags the plate's triggers give them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/player_prefs.h"
#include "game/ads/interstial_manager.h"
#include "game/delivery/box_controller.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/economy/money_manager.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/level_data.h"
#include "game/foundation/save_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/upgrade_data.h"
#include "game/production/rod.h"
#include "sdk/ads/ov_mediation.h"
#include "tests/support/fresh_profile.h"
#include "tests/support/standin_ads.h"

namespace pw::test {

// Records every value raised on the channel it listens to.
class CountRecorder final : public Component {
public:
    std::vector<std::int32_t> values;
    void Hear(std::int32_t v) { values.push_back(v); }
};

class DeliveryScene : public ::testing::Test {
protected:
    static constexpr Vec3 kPos1{0.0f, 0.3f, 3.0f};
    static constexpr Vec3 kPos2{0.0f, 0.3f, -3.0f};
    static constexpr Vec3 kPos3{0.0f, 5.0f, 6.0f};
    static constexpr float kRaisedY = 0.0f;
    static constexpr float kLoweredY = -6.0f;

    DeliveryScene() {
        ads.emplace(QuickNetwork());
        ads->Start();
    }

    // Builds the scene and runs its first frame; `savedCount` is the level's saved progress.
    void Build(std::int32_t savedCount = 0) {
        levelData.cornAmount = {50.0f};
        levelData.collectedCorn = savedCount;
        if (savedCount > 0) {
            // Saved by an earlier run; the editor value in memory is 0.
            GameObject& saver = GameObject::Create("Saver");
            saver.AddComponent<SaveManager>().Save(levelData);
            Destroy(saver);
            levelData.collectedCorn = 0;
        }
        income.value = 7.0f;

        GameObject& managers = GameObject::Create("Managers");
        managers.AddComponent<SaveManager>();
        managers.AddComponent<SaveController>();
        GManager& game = managers.AddComponent<GManager>();
        for (const char* name : {"Border A", "Border B"}) {
            GameObject& wall = GameObject::Create(name);
            game.borders.emplace_back(&wall);
        }
        gm = &game;
        MoneyManager& money = managers.AddComponent<MoneyManager>();
        money.onMoneyChanged = &onMoneyChanged;
        pacing = &managers.AddComponent<InterstialManager>();
        SoundManager& sounds = managers.AddComponent<SoundManager>();
        sounds.packageSource = Ref<AudioSource>(&GameObject::Create("Package Source").AddComponent<AudioSource>());
        sounds.pourClip = synth::Pour("Pour", 0.8f);
        sounds.packageClip = synth::Pop("Package", 0.4f);

        GameObject& rodObject = GameObject::Create("Rod");
        Rigidbody& body = rodObject.AddComponent<Rigidbody>();
        body.set_isKinematic(true);
        Rod& stirrer = rodObject.AddComponent<Rod>();
        stirrer.rb = &body;
        rod = &stirrer;

        GameObject& camera = GameObject::Create("Camera");
        camera.transform().SetPosition(PopcornSwiperManager::kCameraNormalView);

        GameObject& slideObject = GameObject::Create("Slides");
        slideObject.set_tag(scene::tag::kSlide);
        slideObject.transform().SetPosition({0.0f, kLoweredY, 0.0f});
        slides = &slideObject;

        GameObject& boxObject = GameObject::Create("Box");
        boxObject.transform().SetPosition(PopcornSwiperManager::kBoxRest);
        boxObject.AddComponent<Rigidbody>().set_isKinematic(true);
        GameObject& stars = GameObject::Create("Stars", &boxObject.transform());
        stars.SetActive(false);
        BoxController& controller = boxObject.AddComponent<BoxController>();
        controller.starParticle = &stars;
        controller.incomeData = &income;
        box = &controller;

        GameObject& object = GameObject::Create("PopcornSwiperManager");
        PopcornSwiperManager& manager = object.AddComponent<PopcornSwiperManager>();
        manager.Swiper = &GameObject::Create("Sweeper");
        manager.Swiper->transform().SetPosition(kPos3);
        manager.pos1 = &Marker("Sweep 1", kPos1);
        manager.pos2 = &Marker("Sweep 2", kPos2);
        manager.pos3 = &Marker("Sweep 3", kPos3);
        manager.thingspos1 = &Marker("Raised", {0.0f, kRaisedY, 0.0f});
        manager.thingspos2 = &Marker("Lowered", {0.0f, kLoweredY, 0.0f});
        manager.swipeButton = &GameObject::Create("Swipe Button");
        manager.Box = &boxObject;
        manager.Camera = Ref<Camera>(camera.AddComponent<Camera>());
        manager.BoxEase = Ease::Linear;
        manager.SlideEase = Ease::Linear;
        manager.onCornCollected = &onCornCollected;
        manager.levelData = &levelData;
        swiper = &manager;

        // Wired while inactive: a listener registers with its channel when it is enabled.
        GameObject& hearing = GameObject::Create("Corn Listener");
        hearing.SetActive(false);
        recorder = &hearing.AddComponent<CountRecorder>();
        auto& listener = hearing.AddComponent<IntEventListener>();
        listener.Event = &onCornCollected;
        listener.Response.Add(recorder, &CountRecorder::Hear, "CountRecorder.Hear");
        hearing.SetActive(true);

        rt.RunFrames(1);
        start = rt.frameTimeTicks();
    }

    Transform& Marker(const char* name, const Vec3& at) {
        GameObject& marker = GameObject::Create(name);
        marker.transform().SetPosition(at);
        return marker.transform();
    }

    double Now() const { return TicksToSeconds(rt.frameTimeTicks() - start); }
    // Runs frames until `seconds` after the scene's first frame.
    void RunTo(double seconds) {
        const Ticks target = start + SecondsToTicks(seconds);
        while (rt.frameTimeTicks() < target) rt.RunFrames(1);
    }
    void RunFor(double seconds) { RunTo(Now() + seconds); }

    // A body as the plate's triggers leave it, entering the box's volume now.
    GameObject& Piece(const char* tag) {
        GameObject& piece = GameObject::Create("Piece");
        piece.set_tag(tag);
        piece.set_layer(scene::layer::kPopped);
        SphereCollider& collider = piece.AddComponent<SphereCollider>(0.085f);
        box->OnTriggerEnter(collider);
        return piece;
    }

    int BorderLayer() const { return gm->borders[0]->layer(); }
    std::int32_t Money() const { return PlayerPrefs::Current().GetInt(keys::kMoney); }
    RecordingAudioBackend& Audio() { return *rt.Module<AudioSystem>().recording(); }
    int PourCount() {
        int n = 0;
        for (const std::string& name : Audio().ClipNames()) n += name == "Pour" ? 1 : 0;
        return n;
    }

    FreshProfile profile{11};
    // Declared before the runtime: their listeners leave them while the runtime tears down.
    IntEvent onCornCollected{"onCornCollected"};
    VoidEvent onMoneyChanged{"onMoneyChanged"};
    LevelData levelData{"LevelData"};
    UpgradeData income{"IncomeUpgrade"};
    Runtime rt;
    std::optional<StandInAds> ads;  // the ad module on the stand-in network, started
    Ticks start = 0;
    Ref<GManager> gm;
    Ref<Rod> rod;
    Ref<InterstialManager> pacing;
    Ref<GameObject> slides;
    Ref<BoxController> box;
    Ref<PopcornSwiperManager> swiper;
    Ref<CountRecorder> recorder;
};

}  // namespace pw::test

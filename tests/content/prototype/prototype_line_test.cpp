// The packaging prototype's scene run headless: one swipe request drives the borders, the
// sweeper, the slide, the camera and the package through their 15 s timeline; a second request
// inside those 15 s changes nothing; the B key sends in a fresh package each time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/scenes/game_content.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "game/foundation/g_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/prototype/package.h"
#include "game/prototype/spawner.h"
#include "game/prototype/swiper_doteweet.h"
#include "tests/support/fresh_profile.h"

namespace pw::test {
namespace {

class PrototypeLine : public ::testing::Test {
protected:
    PrototypeLine() : profile_(21) {
        content::BootScene(rt, content::kPrototypeScene);
        rt.RunFrames(1);
        // The scene's feeder asks for swipes by itself; the tests ask on their own timeline.
        Destroy(*rt.Find("Feeder"));
        rt.RunFrames(1);
        swiper = rt.FindObjectOfType<SwiperDoteweet>();
        package = rt.Find("Package")->GetComponent<Package>();
    }

    // Runs until `seconds` after the request made at requestFrame.
    void RunTo(double seconds) {
        const int64_t frame = requestFrame + static_cast<int64_t>(std::lround(seconds * 60.0));
        if (frame > rt.frameCount()) rt.RunFrames(static_cast<int>(frame - rt.frameCount()));
    }
    void Request() {
        requestFrame = rt.frameCount();
        swiper->OnSwiperNeeded();
    }
    bool At(const char* mover, const char* pivot) const {
        return glm::distance(rt.Find(mover)->transform().position(), rt.Find(pivot)->transform().position()) < 1e-3f;
    }
    int BorderLayer() const { return GManager::instance->borders[0]->layer(); }
    bool StarShown() const { return package->starParticle->activeSelf(); }
    // Plays of the package cue heard so far.
    int PackageCues() {
        int n = 0;
        for (const std::string& clip : rt.Module<AudioSystem>().recording()->ClipNames()) n += clip == "Package" ? 1 : 0;
        return n;
    }
    int Effects() const {
        int n = 0;
        for (GameObject* go : rt.SceneObjects()) n += go->name() == CopyName("Income Effect") ? 1 : 0;
        return n;
    }
    Vec3 PackageAt() const { return package->transform().position(); }

    FreshProfile profile_;
    Runtime rt;
    SwiperDoteweet* swiper = nullptr;
    Package* package = nullptr;
    int64_t requestFrame = 0;
};

TEST_F(PrototypeLine, OneRequestRunsTheLineOnItsFifteenSecondTimeline) {
    ASSERT_TRUE(swiper->ReferansKod1 && swiper->ReferansKod2 && swiper->ReferansKod3) << "found before the first frame";
    EXPECT_EQ(PackageAt(), Package::kStart);
    Request();
    struct Moment {
        double seconds;
        int borderLayer;
        const char* slideAt;   // pivot the slide stands on, or null while it moves
        const char* sweeperAt;
        bool star;
        int effects;
        bool swiping;
        int cues;  // package cues heard
    };
    const Moment timeline[] = {
        {2.4, scene::layer::kBorderHold, nullptr, "Sweeper Raised", false, 0, true, 0},
        {2.6, scene::layer::kBorderPass, nullptr, nullptr, false, 0, true, 0},
        {4.1, scene::layer::kBorderPass, "Slide Up", nullptr, false, 0, true, 0},
        {8.9, scene::layer::kBorderPass, "Slide Up", nullptr, false, 0, true, 0},
        {9.1, scene::layer::kBorderPass, "Slide Up", nullptr, true, 1, true, 1},
        {10.1, scene::layer::kBorderHold, nullptr, "Sweeper Front", true, 1, true, 1},
        {12.9, scene::layer::kBorderHold, nullptr, "Sweeper Front", true, 0, true, 1},
        {13.1, scene::layer::kBorderHold, nullptr, "Sweeper Front", false, 0, true, 1},
        {14.1, scene::layer::kBorderHold, "Slide Down", "Sweeper Front", false, 0, true, 1},
        {14.9, scene::layer::kBorderHold, "Slide Down", "Sweeper Front", false, 0, true, 1},
        {15.1, scene::layer::kBorderHold, "Slide Down", "Sweeper Front", false, 0, false, 1},
    };
    for (const Moment& m : timeline) {
        RunTo(m.seconds);
        SCOPED_TRACE("at " + std::to_string(m.seconds) + " s");
        EXPECT_EQ(BorderLayer(), m.borderLayer);
        if (m.slideAt) {
            EXPECT_TRUE(At("Slide", m.slideAt));
        }
        if (m.sweeperAt) {
            EXPECT_TRUE(At("Sweeper", m.sweeperAt));
        }
        EXPECT_EQ(StarShown(), m.star);
        EXPECT_EQ(Effects(), m.effects);
        EXPECT_EQ(swiper->isSwiping, m.swiping);
        EXPECT_EQ(PackageCues(), m.cues);
    }
}

TEST_F(PrototypeLine, ThePackageAndTheCameraKeepTheirTimes) {
    Request();
    struct Moment {
        double seconds;
        float packageX;        // NaN: on its way
        const char* cameraAt;  // null: on its way
    };
    const float moving = NAN;
    const Moment timeline[] = {{2.0, moving, nullptr},          {4.1, 0.0f, "Camera Down"},   {9.9, 0.0f, "Camera Down"},
                               {10.9, 0.0f, nullptr},           {11.5, moving, nullptr},      {14.1, moving, "Camera Home"},
                               {15.1, Package::kStart.x, "Camera Home"}};
    for (const Moment& m : timeline) {
        RunTo(m.seconds);
        SCOPED_TRACE("at " + std::to_string(m.seconds) + " s");
        if (std::isnan(m.packageX)) {
            EXPECT_GT(PackageAt().x, Package::kStart.x);
            EXPECT_LT(PackageAt().x, Package::kOut.x);
            EXPECT_NE(PackageAt().x, Package::kInPlace.x);
        } else {
            EXPECT_EQ(PackageAt(), (Vec3(m.packageX, Package::kInPlace.y, Package::kInPlace.z)));
        }
        if (m.cameraAt) {
            EXPECT_TRUE(At("Main Camera", m.cameraAt));
        } else {
            EXPECT_FALSE(At("Main Camera", "Camera Down") || At("Main Camera", "Camera Home"));
        }
    }
}

TEST_F(PrototypeLine, ASecondRequestInsideFifteenSecondsIsIgnored) {
    Request();
    RunTo(7.0);
    swiper->OnSwiperNeeded();  // the package is waiting under the slide
    RunTo(12.0);
    swiper->OnSwiperNeeded();  // the package is leaving
    RunTo(14.9);
    swiper->OnSwiperNeeded();  // it is nearly back
    // Had any of them started a line, its borders, star or package would move after 15 s.
    for (double t : {15.5, 17.5, 20.0, 22.0, 25.0, 29.0}) {
        RunTo(t);
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        EXPECT_FALSE(swiper->isSwiping);
        EXPECT_EQ(BorderLayer(), scene::layer::kBorderHold);
        EXPECT_EQ(PackageAt(), Package::kStart);
        EXPECT_FALSE(StarShown());
        EXPECT_EQ(Effects(), 0);
    }
    // Once the line is free a request runs it again.
    Request();
    RunTo(4.1);
    EXPECT_EQ(PackageAt(), Package::kInPlace);
    RunTo(9.1);
    EXPECT_EQ(Effects(), 1);
}

// The corn that falls into the package rides with it: every piece it holds when it starts out is
// still in it, in the same place, when it reaches the far side; put back at its start it is empty.
TEST(PrototypePackage, CarriesItsRidersAllTheWayOut) {
    FreshProfile profile(23);
    Runtime rt;
    content::BootScene(rt, content::kPrototypeScene);
    rt.RunFrames(1);
    SwiperDoteweet& swiper = *rt.FindObjectOfType<SwiperDoteweet>();
    Package& package = *rt.Find("Package")->GetComponent<Package>();
    auto riders = [&] {
        std::map<const Transform*, Vec3> out;
        for (Transform* child : package.transform().children())
            if (child->gameObject().CompareTag(scene::tag::kPopcorn)) out[child] = child->localPosition();
        return out;
    };
    for (int i = 0; i < 60 * 60 && !swiper.isSwiping; ++i) rt.RunFrames(1);  // the feeder asks for a swipe
    ASSERT_TRUE(swiper.isSwiping);
    const int64_t start = rt.frameCount();
    rt.RunFrames(11 * 60);  // full, about to leave
    const std::map<const Transform*, Vec3> held = riders();
    ASSERT_GE(held.size(), 10u) << "the pour fell into the package";
    rt.RunFrames(static_cast<int>(start + 15 * 60 - 6 - rt.frameCount()));  // at the far side
    ASSERT_NEAR(package.transform().position().x, Package::kOut.x, 0.05f);
    const std::map<const Transform*, Vec3> arrived = riders();
    EXPECT_EQ(arrived.size(), held.size());
    for (const auto& [rider, at] : held) {
        ASSERT_TRUE(arrived.count(rider)) << "a rider fell out";
        EXPECT_LT(glm::distance(arrived.at(rider), at), 0.05f);
    }
    rt.RunFrames(12);
    EXPECT_EQ(package.transform().position(), Package::kStart);
    EXPECT_TRUE(riders().empty()) << "emptied where it left the screen";
    EXPECT_FALSE(swiper.isSwiping);
}

TEST_F(PrototypeLine, TheBKeySendsInAFreshPackageEachTime) {
    Spawner& spawner = *rt.FindObjectOfType<Spawner>();
    InputSystem& input = rt.Module<InputSystem>();
    input.scripted().KeyDown(rt.frameCount() + 1, Key::B);
    input.scripted().KeyDown(rt.frameCount() + 61, Key::B);  // a second one a second later
    rt.RunFrames(1);
    ASSERT_TRUE(spawner.Referans_Kod1);
    Package* first = spawner.Referans_Kod1.get();
    EXPECT_EQ(first->gameObject().name(), CopyName("Package"));
    EXPECT_LT(glm::distance(first->transform().position(), rt.Find("Spawn Point")->transform().position()), 0.25f)
        << "made at the spawn point, and already on its way";
    rt.RunFrames(60);
    Package* second = spawner.Referans_Kod1.get();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->gameObject().name(), CopyName("Package"));
    rt.RunFrames(4 * 60);
    EXPECT_EQ(first->transform().position(), Package::kInPlace);
    EXPECT_NE(second->transform().position(), rt.Find("Spawn Point")->transform().position()) << "the new copy moves too";
    EXPECT_EQ(PackageAt(), Package::kStart) << "the scene's own package waits for a swipe";
    // A copy's star and effect are its own; with no swiper to free it simply comes back.
    rt.RunFrames(6 * 60);
    EXPECT_TRUE(first->starParticle->activeSelf());
    EXPECT_EQ(first->starParticle->transform().parent(), &first->transform());
    rt.RunFrames(6 * 60);
    EXPECT_EQ(first->transform().position(), Package::kStart);
    EXPECT_FALSE(swiper->isSwiping);
}

}  // namespace
}  // namespace pw::test

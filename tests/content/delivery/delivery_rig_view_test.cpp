// The delivery rig at rest shows nothing of itself in every level: the lowered slides are not
// drawn, and the box at its rest place and the parked sweeper are out of the camera's view,
// on every portrait phone from 9:21 to 9:16 and on a wider tablet's. And the slides rise into their place
// without passing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/levels/levels.h"
#include "content/scenes/game_content.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/camera.h"
#include "engine/ui/mesh_renderer.h"
#include "game/delivery/popcorn_swiper_manager.h"
#include "game/foundation/level_manager.h"
#include "game/foundation/scene_ids.h"
#include "game/foundation/stored_keys.h"
#include "tests/support/fresh_profile.h"

namespace pw {
namespace {

constexpr int kLevels = content::kLevelCount;

// A model is surely out of view when all eight corners of its unit shape lie beyond one and the
// same side of the view volume; anything else may show.
bool OutOfView(MeshRenderer& model, const Mat4& viewProjection) {
    const Mat4 toClip = viewProjection * model.transform().localToWorld();
    std::array<int, 6> beyond{};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f, 1.0f);
        const Vec4 c = toClip * local;
        beyond[0] += c.x < -c.w;
        beyond[1] += c.x > c.w;
        beyond[2] += c.y < -c.w;
        beyond[3] += c.y > c.w;
        beyond[4] += c.z < -c.w;
        beyond[5] += c.z > c.w;
    }
    for (int side : beyond)
        if (side == 8) return true;
    return false;
}

// "Chute/Model": the drawn model and the part of the rig it belongs to.
std::string PartName(MeshRenderer& model) {
    const Transform* parent = model.transform().parent();
    return (parent ? parent->gameObject().name() + "/" : std::string()) + model.gameObject().name();
}

class DeliveryRigAtRest : public ::testing::TestWithParam<int> {
protected:
    DeliveryRigAtRest() {
        PlayerPrefs::Current().SetInt(keys::kLevel, GetParam() - 1);
        content::BootGame(runtime);
        for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
        runtime.RunFrames(2);
    }

    test::FreshProfile profile{7};
    Runtime runtime;
};

TEST_P(DeliveryRigAtRest, ShowsNothingOfItselfToTheCamera) {
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);
    ASSERT_EQ(LevelManager::instance->level, GetParam());
    PopcornSwiperManager& swiper = *PopcornSwiperManager::instance;
    ASSERT_FALSE(swiper.isSlide);
    const Camera& camera = *swiper.Camera;

    GameObject* slides = runtime.FindWithTag(scene::tag::kSlide);
    ASSERT_NE(slides, nullptr);
    std::vector<MeshRenderer*> models = slides->GetComponentsInChildren<MeshRenderer>();
    const std::size_t slideModels = models.size();
    ASSERT_GT(slideModels, 0u);
    for (GameObject* part : {swiper.Box.get(), swiper.Swiper.get()}) {
        ASSERT_NE(part, nullptr);
        for (MeshRenderer* model : part->GetComponentsInChildren<MeshRenderer>()) models.push_back(model);
    }
    ASSERT_GT(models.size(), slideModels);

    for (const float aspect : {9.0f / 21.0f, 9.0f / 19.5f, 9.0f / 16.0f, 3.0f / 4.0f}) {
        const Mat4 viewProjection = CameraViewProjectionMatrix(camera, aspect);
        for (MeshRenderer* model : models)
            EXPECT_TRUE(!model->visible || OutOfView(*model, viewProjection))
                << PartName(*model) << " shows at aspect " << aspect;
    }
}

// The raised chute's top sits just under the plate: a rise that overshoots comes up through the
// plate and throws the corn about before the borders open.
TEST_P(DeliveryRigAtRest, ItsSlidesRiseToTheirPlaceWithoutPassingIt) {
    PopcornSwiperManager& swiper = *PopcornSwiperManager::instance;
    Transform& slides = runtime.FindWithTag(scene::tag::kSlide)->transform();
    const float raised = swiper.thingspos1->position().y;
    ASSERT_LT(slides.position().y, raised - 1.0f);
    swiper.OnSwiperNeeded();
    float highest = slides.position().y;
    const Ticks end = runtime.frameTimeTicks() + SecondsToTicks(PopcornSwiperManager::kSlideSeconds + 0.5);
    while (runtime.frameTimeTicks() < end) {
        runtime.RunFrames(1);
        highest = std::max(highest, slides.position().y);
    }
    EXPECT_LE(highest, raised + 1e-4f);
    EXPECT_NEAR(slides.position().y, raised, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelLook, DeliveryRigAtRest, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

}  // namespace
}  // namespace pw

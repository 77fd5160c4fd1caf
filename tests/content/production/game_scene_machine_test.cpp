// The machine inside the booted game: the level template's machine is the one the game manager
// switches and the one the managers' channels reach.
#include <gtest/gtest.h>

#include "content/scenes/game_content.h"
#include "engine/physics/physics.h"
#include "game/production/rod.h"
#include "tests/content/production/machine_fixture.h"
#include "tests/support/geolocation_stub.h"

namespace pw::test {
namespace {

TEST(GameSceneMachine, TheLevelBringsThePlateRodAndSlotsAndTheBordersAreTheMachines) {
    FreshProfile profile(5);
    Runtime runtime;
    GeolocationStub geolocation;
    content::BootGame(runtime);
    for (int i = 0; i < 600 && runtime.activeSceneIndex() != content::kGameScene; ++i) runtime.RunFrames(1);
    runtime.RunFrames(2);
    ASSERT_EQ(runtime.activeSceneIndex(), content::kGameScene);

    GameObject* plate = runtime.Find("Hot Plate");
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(Rod::instance);
    EXPECT_EQ(Rod::instance->transform().childCount(), machine::kRodArms + 1);  // arms, then the hub model
    int slots = 0;
    for (Transform* child : plate->transform().parent()->children())
        slots += child->gameObject().name().rfind("Slot ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(slots, machine::kSlotCount);

    GManager& gm = *GManager::instance;
    ASSERT_EQ(gm.borders.size(), 2u);
    for (const Ref<GameObject>& border : gm.borders) EXPECT_EQ(border->transform().parent(), &plate->transform());
    gm.SetBorders(false);
    for (const Ref<GameObject>& border : gm.borders) EXPECT_EQ(border->layer(), machine::kOpenBorderLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(machine::kPoppedLayer, machine::kOpenBorderLayer));

    // A dispenser placed in a slot (as the merge board will) runs in the game: its kernels pop and pay.
    machine::PlacedMachine placed = machine::FindMachine(*plate->transform().parent());
    ASSERT_TRUE(machine::PlaceDispenser(placed, 3, 0));
    const int money = PlayerPrefs::Current().GetInt("Money");
    runtime.RunSeconds(8.0);
    EXPECT_GT(gm.popList().size(), 2u);
    EXPECT_GT(PlayerPrefs::Current().GetInt("Money"), money);
}

}  // namespace
}  // namespace pw::test
